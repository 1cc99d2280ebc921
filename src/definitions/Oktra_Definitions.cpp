/*
 * Keeps concepts, clubs, enumerations, structures and attachments, each kind in its own table
 * keyed by runtime id, beside a fixed table of primitives. A create operation checks its names,
 * operands and the id derived from them before it adds anything, so a refused call leaves the
 * tables as they were. The add helpers also feed one index of type names, shared by four kinds,
 * that the create operations consult. Clubs gain members after registration, so copying,
 * extracting and merging duplicate them but share concepts, enumerations and structures. Merging
 * compares both sides first, then takes concepts before the clubs that refer to them.
 */
#include "Oktra_Definitions.h"

#include "Oktra_Attachment.h"
#include "Oktra_Constants.h"
#include "Oktra_DefinitionRuntimeIds.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_DefinitionsSorting.h"
#include "Oktra_DefinitionsTables.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_Identifier.h"
#include "Oktra_StreamHasher.h"
#include "Oktra_TypeAny.h"
#include "Oktra_TypeAnyConcept.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeEnumerationDescriptor.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureDescriptor.h"

namespace Oktra {

namespace {

// Locations of the raising operations, as the messages end.
constexpr const char* createConceptLocation = "Oktra::Definitions::createConcept";
constexpr const char* createClubLocation = "Oktra::Definitions::createClub";
constexpr const char* createMembershipLocation = "Oktra::Definitions::createMembership";
constexpr const char* createEnumerationLocation = "Oktra::Definitions::createEnumeration";
constexpr const char* createStructureLocation = "Oktra::Definitions::createStructure";
constexpr const char* createAttachmentLocation = "Oktra::Definitions::createAttachment";
constexpr const char* checkConceptLocation = "Oktra::Definitions::checkConcept";
constexpr const char* checkClubLocation = "Oktra::Definitions::checkClub";
constexpr const char* checkEnumerationLocation = "Oktra::Definitions::checkEnumeration";
constexpr const char* checkStructureLocation = "Oktra::Definitions::checkStructure";
constexpr const char* checkAttachmentLocation = "Oktra::Definitions::checkAttachment";
constexpr const char* checkPrimitiveLocation = "Oktra::Definitions::checkPrimitive";
constexpr const char* checkTypeLocation = "Oktra::Definitions::checkType";
constexpr const char* extractLocation = "Oktra::Definitions::extract";
constexpr const char* extendLocation = "Oktra::Definitions::extend";
constexpr const char* extendConceptsLocation = "Oktra::Definitions::extendConcepts";

// The kinds of named types in the order the uniqueness check walks them, as messages name them.
constexpr uint8_t conceptRank = 0;
constexpr uint8_t clubRank = 1;
constexpr uint8_t enumerationRank = 2;
constexpr uint8_t structureRank = 3;
// Indexed by the ranks above, so both must change together: rank 2 has to stay "enum" here.
constexpr const char* rankKinds[] = {"concept", "club", "enum", "struct"};

// Null for an absent id, which the query operations pass on as it is; check() turns it into an
// error.
template <class T>
std::shared_ptr<T> find(const DefinitionsRegistry<T>& registry, const UUId& runtimeId) {
    const auto found = registry.entries.find(runtimeId);
    return found == registry.entries.end() ? nullptr : found->second;
}

// The error carries the registry's kind as set in the constructor and the location of the calling
// operation, so the same failed lookup reads differently from checkClub and from createMembership.
template <class T>
std::shared_ptr<T> check(const DefinitionsRegistry<T>& registry, const UUId& runtimeId, const char* location) {
    auto found = find(registry, runtimeId);
    if (!found) throw TypeErrors::unregistered(Components::Definitions, location, runtimeId, registry.kind);
    return found;
}

template <class T>
bool has(const DefinitionsRegistry<T>& registry, const UUId& runtimeId) {
    return registry.entries.count(runtimeId) != 0;
}

// Result may be a base of T, which lets types() gather several kinds in one list. What the list
// already holds stays in front.
template <class T, class Result>
void appendAll(const DefinitionsRegistry<T>& registry, std::vector<Result>& list) {
    list.reserve(list.size() + registry.entries.size());
    for (const auto& entry : registry.entries) list.push_back(entry.second);
}

// The end() position is only a hint. Ids that arrive in ascending order go in cheaply, and a wrong
// hint, as when a second registry is added to a filled set, still puts each id at its sorted
// place.
template <class T>
void insertIds(const DefinitionsRegistry<T>& registry, std::set<UUId>& ids) {
    for (const auto& entry : registry.entries) ids.insert(ids.end(), entry.first);
}

template <class T>
std::set<UUId> idsOf(const DefinitionsRegistry<T>& registry) {
    std::set<UUId> ids;
    insertIds(registry, ids);
    return ids;
}

void checkIdentifier(const char* location, const std::string& kind, const std::string& identifier) {
    if (!isValidIdentifier(identifier))
        throw TypeErrors::invalidIdentifier(Components::Definitions, location, kind, identifier);
}

}  // namespace

// The sum over what extend() reports, so it is 0 after a registry is extended with itself.
uint64_t Definitions::ExtendInfo::count() const {
    return conceptRuntimeIds.size() + clubRuntimeIds.size() + memberships.size() + enumerationRuntimeIds.size() +
           structureRuntimeIds.size() + attachmentRuntimeIds.size();
}

Definitions::Definitions(Private) {
    primitives_.kind = "TypePrimitive";
    conceptRegistry_.kind = "TypeConcept";
    clubRegistry_.kind = "TypeClub";
    enumerationRegistry_.kind = "TypeEnumeration";
    structureRegistry_.kind = "TypeStructure";
    attachmentRegistry_.kind = "Attachment";
    // Relies on the type codes from Void to Blob being consecutive and all primitive, both ends
    // included. Every registry therefore starts with the same primitives, which is why copy(),
    // contains() and the digest leave them out.
    for (unsigned code = TypeCode::Void; code <= TypeCode::Blob; ++code) {
        // std::move is only a cast here, so the id is read from a live object whichever argument
        // is evaluated first.
        auto type = primitiveTypeOfCode(static_cast<TypeCode>(code));
        primitives_.entries.emplace(type->runtimeId(), std::move(type));
    }
}

// Ownership by a shared_ptr is a precondition of createStructure, createAttachment and
// collector(): they call shared_from_this(), which throws on an object that no shared_ptr owns.
std::shared_ptr<Definitions> Definitions::make() {
    return std::make_shared<Definitions>(Private{});
}

// ---- Checks shared by the create operations ----

void Definitions::checkNameSpace(const char* location, const NameSpace& nameSpace) const {
    // The global namespace is turned away first, with its own error, so its name is never tested
    // as an identifier.
    if (nameSpace.isGlobal()) throw TypeErrors::globalNameSpaceRegistration(Components::Definitions, location);
    checkIdentifier(location, "namespace", nameSpace.name());
}

// Names are unique across the four kinds together, not within each: once a club App::Item exists,
// creating a struct App::Item fails and the message says "club". Attachment names are not in this
// index, so an attachment may share its name with a type.
void Definitions::checkTypeNameUnused(const char* location, const TypeName& typeName) const {
    const auto found = typeNameKinds_.find(typeName);
    if (found != typeNameKinds_.end())
        throw TypeErrors::typeNameAlreadyRegistered(Components::Definitions, location, typeName,
                                                    rankKinds[found->second]);
}

// One id may stand for one thing only, whatever its kind: queryType() returns the first table's
// match, so a second holder of the same id would be hidden. Primitives and attachments are
// searched as well.
void Definitions::checkRuntimeIdUnused(const char* location, const UUId& runtimeId) const {
    // Throws, so the first match ends the whole check.
    const auto fail = [&](const std::string& kind, const std::string& name) {
        throw TypeErrors::runtimeIdAlreadyRegistered(Components::Definitions, location, kind, runtimeId, name);
    };
    if (const auto type = find(primitives_, runtimeId)) fail("primitive type", type->representation());
    if (const auto type = find(conceptRegistry_, runtimeId)) fail("concept", type->typeName().representation());
    if (const auto type = find(clubRegistry_, runtimeId)) fail("club", type->typeName().representation());
    if (const auto type = find(enumerationRegistry_, runtimeId)) fail("enum", type->typeName().representation());
    if (const auto type = find(structureRegistry_, runtimeId)) fail("struct", type->typeName().representation());
    if (const auto attachment = find(attachmentRegistry_, runtimeId))
        fail("attachment", attachment->typeName().representation());
    // These three built-in types sit in no table, so the lookups above cannot find them and their
    // ids are compared one by one.
    if (runtimeId == TypeConcept::invalid()->runtimeId()) fail("concept.Invalid", "Invalid");
    if (runtimeId == TypeAny::instance()->runtimeId()) fail("any", "any");
    if (runtimeId == TypeAnyConcept::instance()->runtimeId()) fail("any_concept", "any_concept");
}

// Keeps the lowest rank when several kinds share a name. The create operations prevent that, but
// extend() compares ids and not names, so it can bring it about. With a club (1) indexed, an
// incoming concept (0) lowers the entry to 0, while an incoming struct (3) leaves it at 1; the
// result does not depend on the order of arrival.
void Definitions::indexTypeName(const TypeName& typeName, uint8_t kindRank) {
    const auto [position, added] = typeNameKinds_.emplace(typeName, kindRank);
    if (!added && kindRank < position->second) position->second = kindRank;
}

// An id that is already present keeps its first object, and the name index is left alone. The
// index must be fed here and in the three helpers below, since a type put straight into a table
// would escape checkTypeNameUnused.
void Definitions::addConcept(const std::shared_ptr<const TypeConcept>& conceptType) {
    if (conceptRegistry_.entries.emplace(conceptType->runtimeId(), conceptType).second)
        indexTypeName(conceptType->typeName(), conceptRank);
}

void Definitions::addClub(const std::shared_ptr<TypeClub>& club) {
    if (clubRegistry_.entries.emplace(club->runtimeId(), club).second) indexTypeName(club->typeName(), clubRank);
}

void Definitions::addEnumeration(const std::shared_ptr<const TypeEnumeration>& enumeration) {
    if (enumerationRegistry_.entries.emplace(enumeration->runtimeId(), enumeration).second)
        indexTypeName(enumeration->typeName(), enumerationRank);
}

void Definitions::addStructure(const std::shared_ptr<const TypeStructure>& structure) {
    if (structureRegistry_.entries.emplace(structure->runtimeId(), structure).second)
        indexTypeName(structure->typeName(), structureRank);
}

// ---- Creation ----

std::shared_ptr<const TypeConcept> Definitions::createConcept(const NameSpace& nameSpace, const std::string& name,
                                                              const std::shared_ptr<const TypeConcept>& parent,
                                                              const std::string& documentation) {
    const char* location = createConceptLocation;
    checkNameSpace(location, nameSpace);
    checkIdentifier(location, "concept", name);
    TypeName typeName(nameSpace, name);
    checkTypeNameUnused(location, typeName);
    // A null parent makes a root concept. A given parent is looked up by id, so a concept object
    // from another registry is accepted as long as its id is registered here.
    if (parent && !has(conceptRegistry_, parent->runtimeId()))
        throw TypeErrors::unregistered(Components::Definitions, location, parent->runtimeId(), conceptRegistry_.kind);
    // The parent takes part in the id, so it has to be checked before this point. The id is also
    // computed before typeName is moved from below.
    const UUId runtimeId = runtimeIdOfConcept(typeName, parent);
    checkRuntimeIdUnused(location, runtimeId);
    auto conceptType = TypeConcept::make(std::move(typeName), runtimeId, parent, documentation);
    addConcept(conceptType);
    return conceptType;
}

std::shared_ptr<const TypeClub> Definitions::createClub(const NameSpace& nameSpace, const std::string& name,
                                                        const std::string& documentation) {
    const char* location = createClubLocation;
    checkNameSpace(location, nameSpace);
    checkIdentifier(location, "club", name);
    TypeName typeName(nameSpace, name);
    checkTypeNameUnused(location, typeName);
    // The id comes from the name alone: members are no part of it, so adding one later leaves the
    // club's id unchanged.
    const UUId runtimeId = runtimeIdOfClub(typeName);
    checkRuntimeIdUnused(location, runtimeId);
    auto club = TypeClub::make(std::move(typeName), runtimeId, documentation);
    addClub(club);
    return club;
}

void Definitions::createMembership(const std::shared_ptr<const TypeClub>& club,
                                   const std::shared_ptr<const TypeConcept>& conceptType) {
    // Both arguments serve only as ids. The club that gains the member is the registry's own
    // object, which is why a const club is enough to ask for the change, and the concept stored in
    // it is the registered one. Both lookups come before the change, so an absent concept leaves
    // the club untouched.
    const auto registeredClub = check(clubRegistry_, club->runtimeId(), createMembershipLocation);
    auto registeredConcept = check(conceptRegistry_, conceptType->runtimeId(), createMembershipLocation);
    registeredClub->addMember(std::move(registeredConcept));
}

std::shared_ptr<const TypeEnumeration> Definitions::createEnumeration(const NameSpace& nameSpace,
                                                                      const TypeEnumerationDescriptor& descriptor) {
    const char* location = createEnumerationLocation;
    checkNameSpace(location, nameSpace);
    checkIdentifier(location, "enum", descriptor.name());
    TypeName typeName(nameSpace, descriptor.name());
    checkTypeNameUnused(location, typeName);
    const UUId runtimeId = runtimeIdOfEnumeration(typeName, descriptor);
    checkRuntimeIdUnused(location, runtimeId);
    // Comes after the name and id checks, so an enum that has no cases and also a taken name is
    // reported for its name.
    if (descriptor.cases().empty())
        throw TypeErrors::enumerationWithoutCase(Components::Definitions, location, descriptor.name());
    auto enumeration = TypeEnumeration::make(std::move(typeName), runtimeId, descriptor);
    addEnumeration(enumeration);
    return enumeration;
}

std::shared_ptr<const TypeStructure> Definitions::createStructure(const NameSpace& nameSpace,
                                                                  const TypeStructureDescriptor& descriptor) {
    const char* location = createStructureLocation;
    checkNameSpace(location, nameSpace);
    checkIdentifier(location, "struct", descriptor.name());
    TypeName typeName(nameSpace, descriptor.name());
    checkTypeNameUnused(location, typeName);
    // The collector is used for its walk over the field types, and what it gathers is not read
    // here. The walk runs before the id is computed and the structure added, so an error raised in
    // it leaves the registry unchanged. The location passed along is that of createStructure, not
    // of the collector.
    const auto fieldCollector = DefinitionsCollector::make(shared_from_this());
    fieldCollector->trustRegistered_ = true;
    fieldCollector->collectStructureDescriptor(location, descriptor);
    const UUId runtimeId = runtimeIdOfStructure(typeName, descriptor);
    checkRuntimeIdUnused(location, runtimeId);
    auto structure = TypeStructure::make(std::move(typeName), runtimeId, descriptor);
    addStructure(structure);
    return structure;
}

// Unlike the type operations this one skips checkTypeNameUnused: an attachment is identified by
// its name together with its key type.
std::shared_ptr<const Attachment> Definitions::createAttachment(const NameSpace& nameSpace, const std::string& name,
                                                                const std::shared_ptr<const Type>& keyType,
                                                                const std::shared_ptr<const Type>& documentType,
                                                                const std::string& documentation) {
    const char* location = createAttachmentLocation;
    checkNameSpace(location, nameSpace);
    checkIdentifier(location, "attachment", name);
    const auto typeCollector = DefinitionsCollector::make(shared_from_this());
    typeCollector->trustRegistered_ = true;
    typeCollector->collectType(location, keyType);
    typeCollector->collectType(location, documentType);
    TypeName typeName(nameSpace, name);
    // A linear search, as no index covers name and key type. With App::Notes registered for key
    // type A, another App::Notes for key type B passes, while a second one for A is refused even
    // if its document type differs. The id check below would not replace this, since the document
    // type goes into the id.
    for (const auto& entry : attachmentRegistry_.entries) {
        const auto& attachment = *entry.second;
        if (attachment.typeName() == typeName && Type::equal(*attachment.keyType(), *keyType))
            throw TypeErrors::attachmentAlreadyRegistered(Components::Definitions, location, *keyType,
                                                          typeName.representation());
    }
    const UUId runtimeId = runtimeIdOfAttachment(typeName, keyType, documentType);
    checkRuntimeIdUnused(location, runtimeId);
    auto attachment = Attachment::make(std::move(typeName), keyType, documentType, runtimeId, documentation);
    // Goes straight into the table, because attachments have no entry in the name index.
    attachmentRegistry_.entries.emplace(runtimeId, attachment);
    return attachment;
}

// ---- Lookups by runtime id ----

std::shared_ptr<const TypeConcept> Definitions::queryConcept(const UUId& runtimeId) const {
    // The invalid id is answered with the built-in invalid concept instead of null, here and in
    // checkConcept, so a null result means a valid id that is not registered.
    if (!runtimeId.isValid()) return TypeConcept::invalid();
    return find(conceptRegistry_, runtimeId);
}

std::shared_ptr<const TypeConcept> Definitions::checkConcept(const UUId& runtimeId) const {
    if (!runtimeId.isValid()) return TypeConcept::invalid();
    return check(conceptRegistry_, runtimeId, checkConceptLocation);
}

std::shared_ptr<const TypeClub> Definitions::queryClub(const UUId& runtimeId) const {
    return find(clubRegistry_, runtimeId);
}

std::shared_ptr<const TypeClub> Definitions::checkClub(const UUId& runtimeId) const {
    return check(clubRegistry_, runtimeId, checkClubLocation);
}

std::shared_ptr<const TypeEnumeration> Definitions::queryEnumeration(const UUId& runtimeId) const {
    return find(enumerationRegistry_, runtimeId);
}

std::shared_ptr<const TypeEnumeration> Definitions::checkEnumeration(const UUId& runtimeId) const {
    return check(enumerationRegistry_, runtimeId, checkEnumerationLocation);
}

std::shared_ptr<const TypeStructure> Definitions::queryStructure(const UUId& runtimeId) const {
    return find(structureRegistry_, runtimeId);
}

std::shared_ptr<const TypeStructure> Definitions::checkStructure(const UUId& runtimeId) const {
    return check(structureRegistry_, runtimeId, checkStructureLocation);
}

std::shared_ptr<const Attachment> Definitions::queryAttachment(const UUId& runtimeId) const {
    return find(attachmentRegistry_, runtimeId);
}

std::shared_ptr<const Attachment> Definitions::checkAttachment(const UUId& runtimeId) const {
    return check(attachmentRegistry_, runtimeId, checkAttachmentLocation);
}

std::shared_ptr<const Type> Definitions::checkPrimitive(const UUId& runtimeId) const {
    return check(primitives_, runtimeId, checkPrimitiveLocation);
}

// Covers the registered types, the primitives and the built-in types. Attachments are not types,
// so an attachment's id gives null here.
std::shared_ptr<const Type> Definitions::queryType(const UUId& runtimeId) const {
    if (auto type = find(conceptRegistry_, runtimeId)) return type;
    if (runtimeId == TypeAnyConcept::instance()->runtimeId()) return TypeAnyConcept::instance();
    if (!runtimeId.isValid()) return TypeConcept::invalid();
    if (auto type = find(clubRegistry_, runtimeId)) return type;
    if (auto type = find(enumerationRegistry_, runtimeId)) return type;
    if (auto type = find(structureRegistry_, runtimeId)) return type;
    if (auto type = find(primitives_, runtimeId)) return type;
    if (runtimeId == TypeAny::instance()->runtimeId()) return TypeAny::instance();
    return nullptr;
}

std::shared_ptr<const Type> Definitions::checkType(const UUId& runtimeId) const {
    auto type = queryType(runtimeId);
    if (!type) throw TypeErrors::unregistered(Components::Definitions, checkTypeLocation, runtimeId, "type");
    return type;
}

// Component and location come from the caller, so the error appears as raised by the operation
// that asked and not by this class.
void Definitions::checkAttachmentRegistered(const std::string& component, const std::string& location,
                                            const UUId& runtimeId) const {
    if (!has(attachmentRegistry_, runtimeId))
        throw TypeErrors::unregistered(component, location, runtimeId, "attachment");
}

// ---- Lists and sets ----

std::vector<std::shared_ptr<const TypeConcept>> Definitions::concepts() const {
    return sortConcepts(conceptRegistry_);
}

std::vector<std::shared_ptr<const TypeClub>> Definitions::clubs() const {
    std::vector<std::shared_ptr<const TypeClub>> list;
    appendAll(clubRegistry_, list);
    return list;
}

std::vector<std::shared_ptr<const TypeEnumeration>> Definitions::enumerations() const {
    std::vector<std::shared_ptr<const TypeEnumeration>> list;
    appendAll(enumerationRegistry_, list);
    return list;
}

std::vector<std::shared_ptr<const TypeStructure>> Definitions::structures() const {
    return sortStructures(structureRegistry_);
}

std::vector<std::shared_ptr<const Attachment>> Definitions::attachments() const {
    std::vector<std::shared_ptr<const Attachment>> list;
    appendAll(attachmentRegistry_, list);
    return list;
}

// Concepts come first and structures last, each in the order of its sorting function, with clubs
// and enumerations between them in table order. Primitives and built-in types are left out.
std::vector<std::shared_ptr<const Type>> Definitions::types() const {
    std::vector<std::shared_ptr<const Type>> list;
    // The lists returned by concepts() and structures() are temporaries that live until their loop
    // ends, so their pointers can be moved out instead of copied.
    for (auto& conceptType : concepts()) list.push_back(std::move(conceptType));
    appendAll(clubRegistry_, list);
    appendAll(enumerationRegistry_, list);
    for (auto& structure : structures()) list.push_back(std::move(structure));
    return list;
}

// Holds the four kinds of named types only. hexDigest() adds the attachment ids itself, and
// checkExtend() compares attachments apart because they need another test.
Definitions::IdSet Definitions::runtimeIds() const {
    IdSet ids;
    insertIds(conceptRegistry_, ids);
    insertIds(clubRegistry_, ids);
    insertIds(enumerationRegistry_, ids);
    insertIds(structureRegistry_, ids);
    return ids;
}

Definitions::IdSet Definitions::conceptRuntimeIds() const {
    return idsOf(conceptRegistry_);
}
Definitions::IdSet Definitions::clubRuntimeIds() const {
    return idsOf(clubRegistry_);
}
Definitions::IdSet Definitions::enumerationRuntimeIds() const {
    return idsOf(enumerationRegistry_);
}
Definitions::IdSet Definitions::structureRuntimeIds() const {
    return idsOf(structureRegistry_);
}
Definitions::IdSet Definitions::attachmentRuntimeIds() const {
    return idsOf(attachmentRegistry_);
}

// Asks every registered concept whether it is a member of the given one, so the cost grows with
// the whole table and the result follows table order.
std::vector<std::shared_ptr<const TypeConcept>> Definitions::conceptMembers(const TypeConcept& conceptType) const {
    std::vector<std::shared_ptr<const TypeConcept>> members;
    for (const auto& entry : conceptRegistry_.entries)
        if (entry.second->isMember(conceptType)) members.push_back(entry.second);
    return members;
}

// Compares the bare name without its namespace, so several types can match: "Item" finds both
// A::Item and B::Item. An unknown name gives an empty list. Primitives come first and the built-in
// types last.
std::vector<std::shared_ptr<const Type>> Definitions::queryTypes(const std::string& name) const {
    std::vector<std::shared_ptr<const Type>> found;
    // The table holds primitives as plain Type, which gives no typeName() to call here. The cast
    // is unchecked and holds only while each primitive type derives from TypeNamedByKeyword.
    for (const auto& entry : primitives_.entries)
        if (static_cast<const TypeNamedByKeyword&>(*entry.second).typeName().name() == name)
            found.push_back(entry.second);
    const auto named = [&](const auto& registry) {
        for (const auto& entry : registry.entries)
            if (entry.second->typeName().name() == name) found.push_back(entry.second);
    };
    named(conceptRegistry_);
    named(clubRegistry_);
    named(enumerationRegistry_);
    named(structureRegistry_);
    if (TypeAny::instance()->typeName().name() == name) found.push_back(TypeAny::instance());
    if (TypeAnyConcept::instance()->typeName().name() == name) found.push_back(TypeAnyConcept::instance());
    if (TypeConcept::invalid()->typeName().name() == name) found.push_back(TypeConcept::invalid());
    return found;
}

// ---- Whole registries ----

bool Definitions::contains(const Definitions& other) const {
    // Compares ids and nothing else, so a club counts as covered whatever its members are. An
    // empty other is contained in every registry.
    const auto covers = [](const auto& mine, const auto& theirs) {
        for (const auto& entry : theirs.entries)
            if (!has(mine, entry.first)) return false;
        return true;
    };
    return covers(conceptRegistry_, other.conceptRegistry_) && covers(clubRegistry_, other.clubRegistry_) &&
           covers(enumerationRegistry_, other.enumerationRegistry_) &&
           covers(structureRegistry_, other.structureRegistry_) &&
           covers(attachmentRegistry_, other.attachmentRegistry_);
}

// Equality of ids, through the digest: the order of registration, documentation and club members
// play no part.
bool Definitions::isEqual(const Definitions& other) const {
    return hexDigest() == other.hexDigest();
}

std::string Definitions::hexDigest() const {
    // The set sorts the ids across all kinds, which makes the digest independent of the order in
    // which things were registered. Hashing table after table instead would change every digest.
    IdSet ids = runtimeIds();
    insertIds(attachmentRegistry_, ids);
    const auto hashing = HashSHA1::make();
    StreamHasher hasher(hashing);
    for (const auto& id : ids) hasher.writeUUId(id);
    return hashing->hexdigest();
}

// The copy can be extended without touching this registry. Concepts, enumerations and structures
// are held as const and can be shared between the two.
std::shared_ptr<Definitions> Definitions::copy() const {
    auto result = make();
    result->conceptRegistry_.entries = conceptRegistry_.entries;
    result->enumerationRegistry_.entries = enumerationRegistry_.entries;
    result->structureRegistry_.entries = structureRegistry_.entries;
    result->attachmentRegistry_.entries = attachmentRegistry_.entries;
    // A shared club would let createMembership on the copy change the members seen through this
    // registry, so each club is duplicated.
    for (const auto& entry : clubRegistry_.entries)
        result->clubRegistry_.entries.emplace(entry.first, entry.second->copy());
    // The tables were filled without the add helpers, so the name index has to be brought over
    // too; without it the copy would accept names already taken.
    result->typeNameKinds_ = typeNameKinds_;
    return result;
}

std::shared_ptr<DefinitionsCollector> Definitions::collector() const {
    return DefinitionsCollector::make(shared_from_this());
}

std::shared_ptr<Definitions> Definitions::extract(const std::shared_ptr<DefinitionsCollector>& collector) const {
    // Compared by address, not by content: a collector made from a copy() of this registry is
    // refused even though both hold the same ids. The lookups below count on its ids being those
    // of this registry's tables.
    if (collector->definitions().get() != this)
        throw TypeErrors::collectorNotFromDefinitions(Components::Definitions, extractLocation);
    auto result = make();
    // Goes through the add helpers so that the result builds its own name index, holding only the
    // extracted names. Clubs are duplicated for the same reason as in copy().
    for (const auto& id : collector->conceptRuntimeIds()) result->addConcept(tableAt(conceptRegistry_.entries, id));
    for (const auto& id : collector->clubRuntimeIds()) result->addClub(tableAt(clubRegistry_.entries, id)->copy());
    for (const auto& id : collector->enumerationRuntimeIds())
        result->addEnumeration(tableAt(enumerationRegistry_.entries, id));
    for (const auto& id : collector->structureRuntimeIds())
        result->addStructure(tableAt(structureRegistry_.entries, id));
    for (const auto& id : collector->attachmentRuntimeIds())
        result->attachmentRegistry_.entries.emplace(id, tableAt(attachmentRegistry_.entries, id));
    return result;
}

// Changes nothing, and its callers run it before their first change, so a conflict leaves the
// registry as it was instead of half merged.
void Definitions::checkExtend(const char* location, const Definitions& other) const {
    const IdSet mine = runtimeIds();
    const IdSet theirs = other.runtimeIds();
    // Only ids known to both sides can conflict. An id that is a struct here and an enum there has
    // two type codes and throws. The pointer comparison comes first because registries often share
    // the very same object, through copy() for one.
    for (const auto& id : mine) {
        if (theirs.count(id) == 0) continue;
        const auto type = checkType(id);
        const auto otherType = other.checkType(id);
        if (type != otherType &&
            (type->typeCode() != otherType->typeCode() || type->runtimeId() != otherType->runtimeId()))
            throw TypeErrors::typesDifferInDefinition(Components::Definitions, location, id, *type, *otherType);
    }
    // An attachment found on both sides must be equal in full, not just in its id. One held by a
    // single side is no conflict.
    for (const auto& entry : attachmentRegistry_.entries) {
        const auto otherAttachment = find(other.attachmentRegistry_, entry.first);
        if (otherAttachment && !entry.second->isEqual(*otherAttachment))
            throw TypeErrors::attachmentsDifferInDefinition(Components::Definitions, location, entry.first,
                                                            entry.second->description(),
                                                            otherAttachment->description());
    }
}

// Takes over what the other registry has and this one lacks, and reports it. Objects already here
// are kept, so pointers handed out earlier stay the registered ones.
Definitions::ExtendInfo Definitions::extend(const Definitions& other) {
    checkExtend(extendLocation, other);
    ExtendInfo info;
    // The loops below walk the other's tables while adding to ours, and this keeps the two apart.
    // Extending with itself gives an empty report.
    if (&other == this) return info;
    for (const auto& entry : other.conceptRegistry_.entries)
        if (!has(conceptRegistry_, entry.first)) {
            addConcept(entry.second);
            info.conceptRuntimeIds.insert(entry.first);
        }
    for (const auto& entry : other.clubRegistry_.entries) {
        const auto mine = find(clubRegistry_, entry.first);
        // A club that is new here is duplicated, so later members added on one side do not show on
        // the other. It is reported by its id alone: the members it brings are not listed as
        // memberships.
        if (!mine) {
            addClub(entry.second->copy());
            info.clubRuntimeIds.insert(entry.first);
            continue;
        }
        for (const auto& member : entry.second->members()) {
            // Only the missing members of a club known to both are added. With A here and A and B
            // there, B is added and reported and A is passed over.
            if (mine->isMember(*member)) continue;
            // Every concept of the other is registered here by now: the club gathers our object.
            mine->addMember(tableAt(conceptRegistry_.entries, member->runtimeId()));
            info.addMembership(entry.first, member->runtimeId());
        }
    }
    for (const auto& entry : other.enumerationRegistry_.entries)
        if (!has(enumerationRegistry_, entry.first)) {
            addEnumeration(entry.second);
            info.enumerationRuntimeIds.insert(entry.first);
        }
    for (const auto& entry : other.structureRegistry_.entries)
        if (!has(structureRegistry_, entry.first)) {
            addStructure(entry.second);
            info.structureRuntimeIds.insert(entry.first);
        }
    // A successful emplace is both the test and the insertion, as there is no name index to feed
    // for attachments.
    for (const auto& entry : other.attachmentRegistry_.entries)
        if (attachmentRegistry_.entries.emplace(entry.first, entry.second).second)
            info.attachmentRuntimeIds.insert(entry.first);
    return info;
}

// Takes over concepts alone and returns the ids that were new here. Clubs, their members and the
// other kinds are left as they are.
Definitions::IdSet Definitions::extendConcepts(const Definitions& other) {
    // The check still covers every kind, so an attachment that differs between the two sides stops
    // the call although no attachment would be taken.
    checkExtend(extendConceptsLocation, other);
    IdSet added;
    if (&other == this) return added;
    for (const auto& entry : other.conceptRegistry_.entries)
        if (!has(conceptRegistry_, entry.first)) {
            addConcept(entry.second);
            added.insert(entry.first);
        }
    return added;
}

}  // namespace Oktra
