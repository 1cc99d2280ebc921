/*
 * Turns the flat sequences of a model into sorted maps and answers lookups from them. The
 * constructor does all the indexing; afterwards each kind is served by the same trio: a listing of
 * the keys, a query that returns an empty pointer on a miss, and a check that calls the query and
 * throws instead. A second index, from bare name to the distinct type names bearing it, is filled
 * alongside and serves only to shorten names. The index is a snapshot, so the definitions must be
 * complete before the inspector is made.
 */
#include "Oktra_KTLDefinitionsInspector.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"

namespace Oktra {

namespace {

template <class Key, class Value>
std::set<Key> keysOf(const std::map<Key, Value>& map) {
    std::set<Key> keys;
    // The map yields its keys in ascending order, so each new key belongs at the end. With that
    // hint an insertion takes amortised constant time and building the set stays linear.
    for (const auto& entry : map) keys.insert(keys.end(), entry.first);
    return keys;
}

// A missing key yields `Value()`, an empty pointer for the maps here. The check methods rely on
// it: they take an empty result as not found. `Key` is deduced from both arguments, so the key
// passed must have the map's exact key type.
template <class Key, class Value>
Value find(const std::map<Key, Value>& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? Value() : found->second;
}

}  // namespace

std::shared_ptr<const KTLDefinitionsInspector> KTLDefinitionsInspector::make(KTLDefinitionsPtr definitions) {
    return std::make_shared<const KTLDefinitionsInspector>(std::move(definitions));
}

// The loops must use `definitions_`, as the parameter is empty after the move. The definitions and
// their elements must not be null, for they are dereferenced here. A name used by both a concept
// and a club is no duplicate: each kind has a map of its own.
KTLDefinitionsInspector::KTLDefinitionsInspector(KTLDefinitionsPtr definitions) : definitions_(std::move(definitions)) {
    // emplace keeps the first entry of a key: the first of duplicates wins.
    for (const auto& element : definitions_->concepts) {
        // For a later duplicate `emplace` changes nothing, and registering its name again leaves
        // the sets as they were.
        concepts_.emplace(element->typeName, element);
        registerTypeName(element->typeName);
    }
    for (const auto& element : definitions_->clubs) {
        clubs_.emplace(element->typeName, element);
        registerTypeName(element->typeName);
    }
    for (const auto& element : definitions_->enumerations) {
        enumerations_.emplace(element->typeName, element);
        registerTypeName(element->typeName);
    }
    for (const auto& element : definitions_->structures) {
        structures_.emplace(element->typeName, element);
        registerTypeName(element->typeName);
    }
    // Attachments and pools do not pass through `registerTypeName`: they add no namespaces, and an
    // attachment that shares a type's bare name does not make that name ambiguous.
    for (const auto& element : definitions_->attachments) attachments_.emplace(element->identifier(), element);
    for (const auto& element : definitions_->functionPools) functionPools_.emplace(element->uuid, element);
    for (const auto& element : definitions_->attachmentFunctionPools)
        attachmentFunctionPools_.emplace(element->uuid, element);
}

// Called for the four kinds that define types. The inner set holds distinct type names, so one
// name defined as two kinds counts once and stays short in `representation`.
void KTLDefinitionsInspector::registerTypeName(const TypeName& typeName) {
    nameSpaces_.insert(typeName.nameSpace());
    // `operator[]` creates the empty set when a bare name turns up for the first time.
    typeNamesByName_[typeName.name()].insert(typeName);
}

// Builds a new set on each call, so the caller may change it freely; a loop should fetch it once.
std::set<TypeName> KTLDefinitionsInspector::conceptTypeNames() const {
    return keysOf(concepts_);
}

std::shared_ptr<const KTLConcept> KTLDefinitionsInspector::queryConcept(const TypeName& typeName) const {
    return find(concepts_, typeName);
}

// For callers that cannot go on without the record: the result is never empty. Use `queryConcept`
// where absence is an ordinary outcome.
std::shared_ptr<const KTLConcept> KTLDefinitionsInspector::checkConcept(const TypeName& typeName) const {
    if (auto found = queryConcept(typeName)) return found;
    // The location text is written by hand and goes into the error, so it has to follow a renamed
    // method.
    throw TypeErrors::unknownTypeNameId(Components::KTLDefinitionsInspector,
                                        "Oktra::KTLDefinitionsInspector::checkConcept", typeName);
}

std::set<TypeName> KTLDefinitionsInspector::clubTypeNames() const {
    return keysOf(clubs_);
}

std::shared_ptr<const KTLClub> KTLDefinitionsInspector::queryClub(const TypeName& typeName) const {
    return find(clubs_, typeName);
}

std::shared_ptr<const KTLClub> KTLDefinitionsInspector::checkClub(const TypeName& typeName) const {
    if (auto found = queryClub(typeName)) return found;
    throw TypeErrors::unknownTypeNameId(Components::KTLDefinitionsInspector,
                                        "Oktra::KTLDefinitionsInspector::checkClub", typeName);
}

std::set<TypeName> KTLDefinitionsInspector::enumerationTypeNames() const {
    return keysOf(enumerations_);
}

std::shared_ptr<const KTLEnumeration> KTLDefinitionsInspector::queryEnumeration(const TypeName& typeName) const {
    return find(enumerations_, typeName);
}

std::shared_ptr<const KTLEnumeration> KTLDefinitionsInspector::checkEnumeration(const TypeName& typeName) const {
    if (auto found = queryEnumeration(typeName)) return found;
    throw TypeErrors::unknownTypeNameId(Components::KTLDefinitionsInspector,
                                        "Oktra::KTLDefinitionsInspector::checkEnumeration", typeName);
}

std::set<TypeName> KTLDefinitionsInspector::structureTypeNames() const {
    return keysOf(structures_);
}

std::shared_ptr<const KTLStructure> KTLDefinitionsInspector::queryStructure(const TypeName& typeName) const {
    return find(structures_, typeName);
}

std::shared_ptr<const KTLStructure> KTLDefinitionsInspector::checkStructure(const TypeName& typeName) const {
    if (auto found = queryStructure(typeName)) return found;
    throw TypeErrors::unknownTypeNameId(Components::KTLDefinitionsInspector,
                                        "Oktra::KTLDefinitionsInspector::checkStructure", typeName);
}

std::set<std::string> KTLDefinitionsInspector::attachmentIdentifiers() const {
    return keysOf(attachments_);
}

// Expects exactly the text that `KTLAttachment::identifier()` builds, with the key written in
// full; a shortened key finds nothing.
std::shared_ptr<const KTLAttachment> KTLDefinitionsInspector::queryAttachment(const std::string& identifier) const {
    return find(attachments_, identifier);
}

std::shared_ptr<const KTLAttachment> KTLDefinitionsInspector::checkAttachment(const std::string& identifier) const {
    if (auto found = queryAttachment(identifier)) return found;
    throw TypeErrors::unknownAttachmentIdentifier(Components::KTLDefinitionsInspector,
                                                  "Oktra::KTLDefinitionsInspector::checkAttachment", identifier);
}

std::set<UUId> KTLDefinitionsInspector::functionPoolIds() const {
    return keysOf(functionPools_);
}

// Function pools and attachment function pools have separate maps, so a uuid of one kind is not
// found through the other.
std::shared_ptr<const KTLFunctionPool> KTLDefinitionsInspector::queryFunctionPool(const UUId& uuid) const {
    return find(functionPools_, uuid);
}

std::shared_ptr<const KTLFunctionPool> KTLDefinitionsInspector::checkFunctionPool(const UUId& uuid) const {
    if (auto found = queryFunctionPool(uuid)) return found;
    // `unknownUUId` serves both pool kinds; the text passed before the uuid tells them apart in
    // the error.
    throw TypeErrors::unknownUUId(Components::KTLDefinitionsInspector,
                                  "Oktra::KTLDefinitionsInspector::checkFunctionPool", "function pool", uuid);
}

std::set<UUId> KTLDefinitionsInspector::attachmentFunctionPoolIds() const {
    return keysOf(attachmentFunctionPools_);
}

std::shared_ptr<const KTLAttachmentFunctionPool> KTLDefinitionsInspector::queryAttachmentFunctionPool(
    const UUId& uuid) const {
    return find(attachmentFunctionPools_, uuid);
}

std::shared_ptr<const KTLAttachmentFunctionPool> KTLDefinitionsInspector::checkAttachmentFunctionPool(
    const UUId& uuid) const {
    if (auto found = queryAttachmentFunctionPool(uuid)) return found;
    throw TypeErrors::unknownUUId(Components::KTLDefinitionsInspector,
                                  "Oktra::KTLDefinitionsInspector::checkAttachmentFunctionPool",
                                  "attachment function pool", uuid);
}

std::string KTLDefinitionsInspector::representation(const TypeName& typeName) const {
    // Uses `find` rather than `operator[]`, which would insert an entry and does not compile in a
    // const method.
    const auto found = typeNamesByName_.find(typeName.name());
    // With Color defined in one namespace the set has size 1 and the result is Color. With Color
    // in two namespaces the size is 2 and both get their full text, as does a name that was never
    // registered.
    if (found != typeNamesByName_.end() && found->second.size() == 1) return typeName.name();
    return typeName.representation();
}

}  // namespace Oktra
