/*
 * Indexes the definitions of one registry by type name, and its attachments by identifier, so that
 * callers can look them up without runtime ids. The constructor fills every index from the
 * registry's lists, and the lookups then read only those indexes: a definition registered
 * afterwards is not found until a new inspector is made. The query methods answer null for an
 * absent key, and the check methods turn that null into a TypeErrors exception. The bare-name
 * index built alongside decides when a type can be shown without its namespace.
 */
#include "Oktra_DefinitionsInspector.h"

#include "Oktra_Attachment.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeStructure.h"

namespace Oktra {

namespace {

template <class T>
std::shared_ptr<const T> query(const std::map<TypeName, std::shared_ptr<const T>>& map, const TypeName& typeName) {
    const auto found = map.find(typeName);
    return found == map.end() ? nullptr : found->second;
}

// The caller passes its own location, so the error names the public method that was called, not
// this shared helper.
template <class T>
std::shared_ptr<const T> check(const std::map<TypeName, std::shared_ptr<const T>>& map, const TypeName& typeName,
                               const char* location) {
    auto found = query(map, typeName);
    if (!found) throw TypeErrors::unknownTypeNameId(Components::DefinitionsInspector, location, typeName);
    return found;
}

template <class Map>
std::set<typename Map::key_type> keysOf(const Map& map) {
    std::set<typename Map::key_type> keys;
    // A map iterates in ascending key order, so each key belongs at the end of the set and the
    // hint spares a search.
    for (const auto& entry : map) keys.insert(keys.end(), entry.first);
    return keys;
}

}  // namespace

DefinitionsInspector::DefinitionsInspector(Private, std::shared_ptr<const Definitions> definitions)
    : definitions_(std::move(definitions)) {
    // Generic because each kind has its own map and list types.
    const auto add = [this](auto& map, const auto& list) {
        for (const auto& type : list) {
            // `emplace` keeps the entry already there. After a merge one type name may stand under
            // two runtime ids, and the definition listed first is then the one found by name.
            map.emplace(type->typeName(), type);
            index(type->typeName());
        }
    };
    // Reads the member, since the constructor's parameter has been moved from and is null by now.
    add(conceptsByTypeName_, definitions_->concepts());
    add(clubsByTypeName_, definitions_->clubs());
    add(enumerationsByTypeName_, definitions_->enumerations());
    add(structuresByTypeName_, definitions_->structures());
    // Attachments bypass `index`, so their names never make the bare name of a type ambiguous.
    for (const auto& attachment : definitions_->attachments())
        attachmentsByIdentifier_.emplace(attachment->identifier(), attachment);
}

std::shared_ptr<const DefinitionsInspector> DefinitionsInspector::make(std::shared_ptr<const Definitions> definitions) {
    return std::make_shared<const DefinitionsInspector>(Private{}, std::move(definitions));
}

void DefinitionsInspector::index(const TypeName& typeName) {
    nameSpaces_.insert(typeName.nameSpace());
    // A set, so a type name met twice counts once; only different type names sharing a bare name
    // make it grow.
    typeNamesByName_[typeName.name()].insert(typeName);
}

std::shared_ptr<const TypeConcept> DefinitionsInspector::queryConcept(const TypeName& typeName) const {
    return query(conceptsByTypeName_, typeName);
}
std::shared_ptr<const TypeClub> DefinitionsInspector::queryClub(const TypeName& typeName) const {
    return query(clubsByTypeName_, typeName);
}
std::shared_ptr<const TypeEnumeration> DefinitionsInspector::queryEnumeration(const TypeName& typeName) const {
    return query(enumerationsByTypeName_, typeName);
}
std::shared_ptr<const TypeStructure> DefinitionsInspector::queryStructure(const TypeName& typeName) const {
    return query(structuresByTypeName_, typeName);
}

std::shared_ptr<const TypeConcept> DefinitionsInspector::checkConcept(const TypeName& typeName) const {
    return check(conceptsByTypeName_, typeName, "Oktra::DefinitionsInspector::checkConcept");
}
std::shared_ptr<const TypeClub> DefinitionsInspector::checkClub(const TypeName& typeName) const {
    return check(clubsByTypeName_, typeName, "Oktra::DefinitionsInspector::checkClub");
}
std::shared_ptr<const TypeEnumeration> DefinitionsInspector::checkEnumeration(const TypeName& typeName) const {
    return check(enumerationsByTypeName_, typeName, "Oktra::DefinitionsInspector::checkEnumeration");
}
std::shared_ptr<const TypeStructure> DefinitionsInspector::checkStructure(const TypeName& typeName) const {
    return check(structuresByTypeName_, typeName, "Oktra::DefinitionsInspector::checkStructure");
}

std::shared_ptr<const Attachment> DefinitionsInspector::queryAttachment(const std::string& identifier) const {
    const auto found = attachmentsByIdentifier_.find(identifier);
    return found == attachmentsByIdentifier_.end() ? nullptr : found->second;
}

// Does not go through the `check` template, which takes maps keyed by type name and raises the
// error for those.
std::shared_ptr<const Attachment> DefinitionsInspector::checkAttachment(const std::string& identifier) const {
    auto found = queryAttachment(identifier);
    if (!found)
        throw TypeErrors::unknownAttachmentIdentifier(Components::DefinitionsInspector,
                                                      "Oktra::DefinitionsInspector::checkAttachment", identifier);
    return found;
}

std::set<TypeName> DefinitionsInspector::conceptTypeNames() const {
    return keysOf(conceptsByTypeName_);
}
std::set<TypeName> DefinitionsInspector::clubTypeNames() const {
    return keysOf(clubsByTypeName_);
}
std::set<TypeName> DefinitionsInspector::enumerationTypeNames() const {
    return keysOf(enumerationsByTypeName_);
}
std::set<TypeName> DefinitionsInspector::structureTypeNames() const {
    return keysOf(structuresByTypeName_);
}
std::set<std::string> DefinitionsInspector::attachmentIdentifiers() const {
    return keysOf(attachmentsByIdentifier_);
}

// The bare name when exactly one indexed type name carries it, else the full form. With `Point` in
// two namespaces the set holds two entries, so both are written in full; a bare name not indexed
// at all is written in full too.
std::string DefinitionsInspector::representation(const TypeName& typeName) const {
    const auto found = typeNamesByName_.find(typeName.name());
    if (found != typeNamesByName_.end() && found->second.size() == 1) return typeName.name();
    return typeName.representation();
}

// Tells whether two or more attachments of the given registry share this one's namespace, name and
// bare key type name, as when their key types differ only by namespace. A registered attachment
// matches itself, so a count of 1 is not ambiguous.
bool DefinitionsInspector::hasAmbiguousAttachment(const Definitions& definitions, const Attachment& attachment) {
    const std::string keyName = attachment.keyTypeName().name();
    uint64_t count = 0;
    for (const auto& entry : definitions.attachmentRegistry().entries) {
        const auto& other = *entry.second;
        // The increment stands last in the condition, so short-circuiting counts only entries that
        // match on all three parts, and the loop stops at the second.
        if (other.typeName().nameSpace().uuid() == attachment.typeName().nameSpace().uuid() &&
            other.typeName().name() == attachment.typeName().name() && other.keyTypeName().name() == keyName &&
            ++count > 1)
            return true;
    }
    return false;
}

}  // namespace Oktra
