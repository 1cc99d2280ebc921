/*
 * Keeps a club's concepts in a map keyed by runtime id, and every membership operation works on
 * that map. A club starts empty from make() or filled from copy(), then grows through addMember().
 * The texts depend on the type name alone, so adding members never changes them.
 */
#include "Oktra_TypeClub.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::TypeClub::cast";
}  // namespace

TypeClub::TypeClub(Private, TypeName typeName, const UUId& runtimeId, std::string documentation)
    : Type(TypeCode::Club, runtimeId), typeName_(std::move(typeName)), documentation_(std::move(documentation)) {}

std::shared_ptr<TypeClub> TypeClub::make(TypeName typeName, const UUId& runtimeId, std::string documentation) {
    return std::make_shared<TypeClub>(Private{}, std::move(typeName), runtimeId, std::move(documentation));
}

std::shared_ptr<const TypeClub> TypeClub::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Club)
        throw TypeErrors::castMismatch(Components::TypeClub, castLocation, *type, Keywords::club);
    // This cast tests nothing itself, so the code test above must come first. The result shares
    // ownership with the argument.
    return std::static_pointer_cast<const TypeClub>(type);
}

void TypeClub::addMember(std::shared_ptr<const TypeConcept> member) {
    const UUId runtimeId = member->runtimeId();
    // On a repeated id, emplace keeps the concept already held; assignment through operator[]
    // would replace it.
    members_.emplace(runtimeId, std::move(member));
}

bool TypeClub::isMember(const TypeConcept& member) const {
    return members_.count(member.runtimeId()) != 0;
}

std::vector<std::shared_ptr<const TypeConcept>> TypeClub::members() const {
    std::vector<std::shared_ptr<const TypeConcept>> members;
    members.reserve(members_.size());
    // The map iterates in key order, so no sort is needed.
    for (const auto& entry : members_) members.push_back(entry.second);
    return members;
}

std::shared_ptr<TypeClub> TypeClub::copy() const {
    auto club = make(typeName_, runtimeId(), documentation_);
    // Only the map is duplicated: both clubs point to the same concept objects.
    club->members_ = members_;
    return club;
}

std::string TypeClub::representation() const {
    return typeName_.representationInNameSpace(NameSpace());
}

std::string TypeClub::representationInNameSpace(const NameSpace& nameSpace) const {
    return typeName_.representationInNameSpace(nameSpace);
}

std::string TypeClub::description() const {
    return representation();
}

std::string TypeClub::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
