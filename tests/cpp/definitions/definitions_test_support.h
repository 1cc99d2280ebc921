/*
 * Gives the definitions tests ready inputs and a store to run against. The builders turn plain
 * names and lists into namespaces and descriptors, and raised turns a thrown Error into a value
 * whose parts can be compared. MemoryStore is made over a Definitions object, which set consults
 * before it writes. Documents are copied on the way in and on the way out, and has and get share
 * one lookup. Operations that take a path throw instead of changing a document.
 */
#pragma once
// Shared by the definitions tests: namespaces, small registries, the Error a call raises, and an
// in-memory store behind AttachmentGetting and AttachmentMutating.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentMutating.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

namespace DefinitionsTest {

inline Oktra::NameSpace nameSpace(const char* uuid, const char* name) {
    return {Oktra::UUId(uuid), name};
}

inline const Oktra::NameSpace& game() {
    // Built on the first call and kept for the whole run, so the reference stays valid. As the
    // function is inline, source files that include this header share the one object.
    static const Oktra::NameSpace ns = nameSpace("7b0c2a52-1d2e-4f3a-9b4c-5d6e7f809a1b", "Game");
    return ns;
}

inline const Oktra::NameSpace& geo() {
    // Differs from game() in both UUID and name, so a test can use the two as distinct namespaces.
    static const Oktra::NameSpace ns = nameSpace("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "geo");
    return ns;
}

// Cases are added in the order of the list, and a repeated name is handed to addCase as it stands.
// The descriptor is returned non-const, so a test can go on adding to it.
inline std::shared_ptr<Oktra::TypeEnumerationDescriptor> enumeration(const std::string& name,
                                                                     const std::vector<std::string>& cases) {
    auto descriptor = Oktra::TypeEnumerationDescriptor::make(name, "");
    for (const auto& c : cases) descriptor->addCase(c, "");
    return descriptor;
}

using Fields = std::vector<std::pair<std::string, std::shared_ptr<const Oktra::Type>>>;

// Fields is a vector of pairs and not a map, so the order of the fields and any repeated name
// reach addField as the test wrote them.
inline std::shared_ptr<Oktra::TypeStructureDescriptor> structure(const std::string& name, const Fields& fields) {
    auto descriptor = Oktra::TypeStructureDescriptor::make(name, "");
    for (const auto& [fieldName, type] : fields) descriptor->addField(fieldName, type, "");
    return descriptor;
}

// Runs `raise` and returns the Error it throws; fails the test when it throws nothing else.
inline Oktra::Error raised(const std::function<void()>& raise) {
    // Other exception types are not caught here: they pass through to the test framework, which
    // reports them as a failure of the test.
    try {
        raise();
    } catch (const Oktra::Error& error) {
        return error;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a placeholder Error has to be
    // returned for the caller's comparisons.
    ADD_FAILURE() << "no Error raised";
    return Oktra::Error("none", "none", 0, "none");
}

// Documents by attachment id and key, held in memory. Path operations belong to the paths
// layer; this store records whole documents only.
class MemoryStore final : public Oktra::AttachmentMutating {
public:
    explicit MemoryStore(std::shared_ptr<const Oktra::Definitions> definitions)
        : definitions_(std::move(definitions)) {}

    std::shared_ptr<const Oktra::Definitions> definitions() const override { return definitions_; }

    // An attachment without documents gives an empty set of its keys type, not null.
    std::shared_ptr<Oktra::ValueSet> keys(const std::shared_ptr<const Oktra::Attachment>& attachment) const override {
        auto keys = Oktra::ValueSet::make(attachment->keysType());
        const auto found = documents_.find(attachment->runtimeId());
        if (found != documents_.end())
            for (const auto& entry : found->second) keys->add(entry.second.first);
        return keys;
    }

    bool has(const std::shared_ptr<const Oktra::Attachment>& attachment,
             const std::shared_ptr<Oktra::ValueKey>& key) const override {
        return find(attachment, key) != nullptr;
    }

    // A missing document gives an optional with nothing wrapped, never a null pointer. A found one
    // is copied, so the caller does not receive the stored object itself.
    std::shared_ptr<Oktra::ValueOptional> get(const std::shared_ptr<const Oktra::Attachment>& attachment,
                                              const std::shared_ptr<Oktra::ValueKey>& key) const override {
        auto optional = Oktra::ValueOptional::make(attachment->optionalDocumentType());
        if (const auto document = find(attachment, key)) optional->wrap(Oktra::Value::copy(document));
        return optional;
    }

    void set(const std::shared_ptr<const Oktra::Attachment>& attachment, const std::shared_ptr<Oktra::ValueKey>& key,
             const std::shared_ptr<Oktra::Value>& value) override {
        // Both checks come before the map is touched: if either throws, no entry has been added.
        definitions_->checkAttachmentRegistered("MemoryStore", "MemoryStore::set", attachment->runtimeId());
        value->checkType("MemoryStore", "MemoryStore::set", *attachment->documentType());
        // Stored under the key's view of the attachment, so that keys() answers its keys type.
        const auto stored = key->toKey(attachment->typeKey());
        // The first document of an attachment creates its inner map. A second set for the same
        // instance replaces both key and document, so keys() still lists it once.
        documents_[attachment->runtimeId()][idOf(*key)] = {stored, Oktra::Value::copy(value)};
    }
    // Replaces the whole document through set, with the same checks; the flag is ignored.
    void diff(const std::shared_ptr<const Oktra::Attachment>& attachment, const std::shared_ptr<Oktra::ValueKey>& key,
              const std::shared_ptr<Oktra::Value>& value, bool) override {
        set(attachment, key, value);
    }
    // This and the path overrides below read none of their arguments and throw, so code that
    // reaches one fails at once instead of silently losing a change.
    void update(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                const std::shared_ptr<const Oktra::Path>&, const std::shared_ptr<Oktra::Value>&) override {
        unsupported();
    }
    void unionInSet(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                    const std::shared_ptr<const Oktra::Path>&, const std::shared_ptr<Oktra::Value>&) override {
        unsupported();
    }
    void subtractInSet(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                       const std::shared_ptr<const Oktra::Path>&, const std::shared_ptr<Oktra::Value>&) override {
        unsupported();
    }
    void unionInMap(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                    const std::shared_ptr<const Oktra::Path>&, const std::shared_ptr<Oktra::Value>&) override {
        unsupported();
    }
    void subtractInMap(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                       const std::shared_ptr<const Oktra::Path>&, const std::shared_ptr<Oktra::Value>&) override {
        unsupported();
    }
    void updateInMap(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                     const std::shared_ptr<const Oktra::Path>&, const std::shared_ptr<Oktra::Value>&) override {
        unsupported();
    }
    void insertInXArray(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                        const std::shared_ptr<const Oktra::Path>&, const Oktra::UUId&, const Oktra::UUId&,
                        const std::shared_ptr<Oktra::Value>&) override {
        unsupported();
    }
    void updateInXArray(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                        const std::shared_ptr<const Oktra::Path>&, const Oktra::UUId&,
                        const std::shared_ptr<Oktra::Value>&) override {
        unsupported();
    }
    void removeInXArray(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&,
                        const std::shared_ptr<const Oktra::Path>&, const Oktra::UUId&) override {
        unsupported();
    }

private:
    // A document belongs to the instance: its id and its concept.
    using InstanceId = std::pair<Oktra::UUId, Oktra::UUId>;
    // The same id under two concepts names two documents: id X with concepts A and B is filed
    // under (X, A) and (X, B).
    static InstanceId idOf(const Oktra::ValueKey& key) { return {key.instanceId(), key.typeConcept()->runtimeId()}; }

    // Null means that either the attachment or the instance is not there. It searches with find,
    // since operator[] would add an entry and cannot be used in a const method. The result is the
    // stored object, so get copies it before handing it out.
    std::shared_ptr<Oktra::Value> find(const std::shared_ptr<const Oktra::Attachment>& attachment,
                                       const std::shared_ptr<Oktra::ValueKey>& key) const {
        const auto byAttachment = documents_.find(attachment->runtimeId());
        if (byAttachment == documents_.end()) return nullptr;
        const auto document = byAttachment->second.find(idOf(*key));
        return document == byAttachment->second.end() ? nullptr : document->second.second;
    }

    [[noreturn]] static void unsupported() {
        throw Oktra::GeneralErrors::make("MemoryStore", "path operations are not held by the memory store");
    }

    std::shared_ptr<const Oktra::Definitions> definitions_;
    // Attachment id, then instance, then the pair of key and document: keys() reads the first of
    // the pair, find the second. The maps are sorted, so keys() visits entries by id and not in
    // the order they were set.
    std::map<Oktra::UUId,
             std::map<InstanceId, std::pair<std::shared_ptr<Oktra::ValueKey>, std::shared_ptr<Oktra::Value>>>>
        documents_;
};

}  // namespace DefinitionsTest
