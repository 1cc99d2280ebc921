/*
 * Copies runtime ids from a Definitions object into the matching KTL records, and separately
 * verifies that the records carry valid ids. Concepts, clubs, enumerations and structures are
 * found by type name through one inspector, attachments through a map built locally. Assignment
 * has to come before the check for freshly parsed records to pass it.
 */
#include "Oktra_KTLRuntimeIds.h"

#include <map>
#include <utility>

#include "Oktra_Attachment.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsInspector.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeStructure.h"

namespace Oktra {

namespace {

const char* const assignLocation = "Oktra::assignKTLRuntimeIds";

}  // namespace

// Works in place, one list after another. If a lookup throws, the records handled before it
// already have their ids and the rest keep their old state, so the update is not all-or-nothing.
void assignKTLRuntimeIds(KTLDefinitions& ktl, const std::shared_ptr<const Definitions>& definitions) {
    const auto inspector = DefinitionsInspector::make(definitions);
    // Records are immutable: each is made again with its id, sharing everything else.
    for (auto& record : ktl.concepts) {
        const UUId id = inspector->checkConcept(record->typeName)->runtimeId();
        // Assigning through the loop's reference replaces the entry in the list itself; the order
        // and number of records stay the same.
        record = KTLConcept::make(record->typeName, record->parent, record->documentation, id);
    }
    for (auto& record : ktl.clubs) {
        const UUId id = inspector->checkClub(record->typeName)->runtimeId();
        record = KTLClub::make(record->typeName, record->members, record->documentation, id);
    }
    for (auto& record : ktl.enumerations) {
        const UUId id = inspector->checkEnumeration(record->typeName)->runtimeId();
        record = KTLEnumeration::make(record->typeName, record->members, record->documentation, id);
    }
    for (auto& record : ktl.structures) {
        const UUId id = inspector->checkStructure(record->typeName)->runtimeId();
        record = KTLStructure::make(record->typeName, record->fields, record->documentation, id);
    }

    // Attachments by their own type name and their key's: the identifier alone leaves the
    // namespace out, and two namespaces may each attach a `docs` to any_concept.
    std::map<std::pair<TypeName, TypeName>, std::shared_ptr<const Attachment>> attachments;
    for (const auto& attachment : definitions->attachments()) {
        // The pair keeps apart attachments that share a type name but differ in key type. emplace
        // leaves an existing entry alone, so the first of two equal pairs wins.
        attachments.emplace(std::make_pair(attachment->typeName(), attachment->keyTypeName()), attachment);
    }
    for (auto& record : ktl.attachments) {
        // The pair must be in the same order as when the map was filled: the attachment's own type
        // name, then its key's.
        auto it = attachments.find(std::make_pair(record->typeName, record->keyType->typeName));
        if (it == attachments.end()) {
            throw TypeErrors::unknownAttachmentIdentifier(Components::KTLBuilder, assignLocation, record->identifier());
        }
        record = KTLAttachment::make(record->typeName, record->keyType, record->documentType, record->documentation,
                                     it->second->runtimeId());
    }
}

// Stops at the first record with an invalid id, so one call reports at most one, with concepts
// tested first and attachments last. The caller's `where` goes into the error as given.
void checkKTLRuntimeIds(const KTLDefinitions& ktl, const std::string& where) {
    // Only builds the error; each loop throws it. Capturing `where` by reference is enough because
    // the lambda is not used after this call.
    const auto missing = [&where](const char* kind, const std::string& name) {
        return makeKTLMissingRuntimeIdError(Components::KTLHelper, where, kind, name);
    };
    for (const auto& record : ktl.concepts) {
        if (!record->runtimeId.isValid()) throw missing("concept", record->typeName.representation());
    }
    for (const auto& record : ktl.clubs) {
        if (!record->runtimeId.isValid()) throw missing("club", record->typeName.representation());
    }
    for (const auto& record : ktl.enumerations) {
        if (!record->runtimeId.isValid()) throw missing("enum", record->typeName.representation());
    }
    for (const auto& record : ktl.structures) {
        if (!record->runtimeId.isValid()) throw missing("struct", record->typeName.representation());
    }
    for (const auto& record : ktl.attachments) {
        if (!record->runtimeId.isValid()) throw missing("attachment", record->representation());
    }
}

}  // namespace Oktra
