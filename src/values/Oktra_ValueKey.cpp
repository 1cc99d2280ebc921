/*
 * Identifies one instance of a concept by three fixed parts: the key type it is seen through, its
 * actual concept and its id. A conversion that can fail first tests the new view against the
 * actual concept or the current view, then withTypeKey makes a new key that differs only in its
 * key type. toKey picks the conversion from the given key type, and keys climbs the parents by
 * repeated toParentKey. Hash, equality and order read the id and the actual concept, so they must
 * stay in step with each other.
 */
#include "Oktra_ValueKey.h"

#include <algorithm>

#include "Oktra_Constants.h"
#include "Oktra_KeyErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_Text.h"
#include "Oktra_TypeAnyConcept.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::ValueKey::make";
constexpr const char* castLocation = "Oktra::ValueKey::cast";
constexpr const char* equalLocation = "Oktra::ValueKey::equal";
constexpr const char* compareLocation = "Oktra::ValueKey::compare";
}  // namespace

ValueKey::ValueKey(Private, std::shared_ptr<const TypeKey> typeKey, std::shared_ptr<const TypeConcept> typeConcept,
                   const UUId& instanceId)
    : typeKey_(std::move(typeKey)), typeConcept_(std::move(typeConcept)), instanceId_(instanceId) {}

std::shared_ptr<ValueKey> ValueKey::make(std::shared_ptr<const TypeKey> typeKey) {
    return makeValue<ValueKey>(Private{}, std::move(typeKey), TypeConcept::invalid(), UUId::invalid());
}

std::shared_ptr<ValueKey> ValueKey::make(std::shared_ptr<const TypeKey> typeKey, const UUId& instanceId) {
    if (!typeKey->isConcept())
        throw KeyErrors::notAConcept(Components::ValueKey, makeLocation, *typeKey->elementType());
    // Takes its own pointer to the element before typeKey is moved away below. The static cast
    // checks nothing itself and rests on isConcept() having passed.
    auto typeConcept = std::static_pointer_cast<const TypeConcept>(typeKey->elementType());
    return makeValue<ValueKey>(Private{}, std::move(typeKey), std::move(typeConcept), instanceId);
}

std::shared_ptr<ValueKey> ValueKey::make(std::shared_ptr<const TypeKey> typeKey,
                                         std::shared_ptr<const TypeConcept> typeConcept, const UUId& instanceId) {
    return makeValue<ValueKey>(Private{}, std::move(typeKey), std::move(typeConcept), instanceId);
}

std::shared_ptr<ValueKey> ValueKey::cast(const std::shared_ptr<Value>& value) {
    // The type code is the whole test here, and the static cast below depends on it.
    if (value->typeCode() != TypeCode::Key)
        throw TypeErrors::castMismatch(Components::ValueKey, castLocation, *value->type(), Keywords::key);
    return std::static_pointer_cast<ValueKey>(value);
}

bool ValueKey::hasParentKey() const {
    // isConcept() must come first, because the cast holds only for a concept element. The parent
    // asked for is that of the view: key<Vehicle>(Car) has a parent key only if Vehicle has a
    // parent.
    return typeKey_->isConcept() && static_cast<const TypeConcept&>(*typeKey_->elementType()).parent() != nullptr;
}

bool ValueKey::isMember(const TypeConcept& target) const {
    return typeConcept_->isMember(target);
}

// The element's name, then the instance's concept in parentheses unless it is the element.
std::string ValueKey::detailText(const NameSpace& nameSpace) const {
    const Type& element = *typeKey_->elementType();
    std::string text = Keywords::key + "<" + element.representationInNameSpace(nameSpace) + ">";
    // An element of another kind than a concept always gets the parentheses, so a Car seen through
    // a club named Movable reads "key<Movable>(Car)".
    if (element.typeCode() != TypeCode::Concept || !Type::equal(element, *typeConcept_))
        text += "(" + typeConcept_->representationInNameSpace(nameSpace) + ")";
    return text;
}

std::string ValueKey::detailTypeRepresentation() const {
    return detailText(NameSpace());
}

std::string ValueKey::detailTypeRepresentationInNameSpace(const NameSpace& nameSpace) const {
    return detailText(nameSpace);
}

// Carries the concept and id over unchanged and checks nothing, so the caller must already know
// that the new view fits the concept.
std::shared_ptr<ValueKey> ValueKey::withTypeKey(std::shared_ptr<const TypeKey> typeKey) const {
    return makeValue<ValueKey>(Private{}, std::move(typeKey), typeConcept_, instanceId_);
}

// Needs no check, since the view becomes the instance's own concept.
std::shared_ptr<ValueKey> ValueKey::toConceptKey() const {
    return withTypeKey(TypeKey::make(typeConcept_));
}

std::shared_ptr<ValueKey> ValueKey::toAnyConceptKey() const {
    return withTypeKey(TypeKey::anyConcept());
}

std::shared_ptr<ValueKey> ValueKey::toParentKey() const {
    // hasParentKey() also proves that the element is a concept, which the cast below needs. With
    // Car under Vehicle under Thing, key<Vehicle>(Car) becomes key<Thing>(Car): the step starts at
    // the view, not at Car.
    if (!hasParentKey()) throw TypeErrors::conceptHasNoParent(Components::ValueKey, *typeConcept_);
    return withTypeKey(TypeKey::make(static_cast<const TypeConcept&>(*typeKey_->elementType()).parent()));
}

std::shared_ptr<ValueKey> ValueKey::toMemberKey(std::shared_ptr<const TypeConcept> target) const {
    if (!isMember(*target)) throw TypeErrors::conceptNotDescendant(Components::ValueKey, *target, *typeConcept_);
    return withTypeKey(TypeKey::make(std::move(target)));
}

std::shared_ptr<ValueKey> ValueKey::toClubKey(std::shared_ptr<const TypeClub> club) const {
    // Climbs from the instance's own concept, so a Car passes for a club that lists only Vehicle,
    // found on the second step. The club is moved only when returning, which leaves it intact for
    // the error below.
    for (const TypeConcept* ancestor = typeConcept_.get(); ancestor; ancestor = ancestor->parent().get())
        if (club->isMember(*ancestor)) return withTypeKey(TypeKey::make(std::move(club)));
    throw TypeErrors::conceptNotMemberOfClub(Components::ValueKey, *club, *typeConcept_);
}

std::shared_ptr<ValueKey> ValueKey::toKey(const std::shared_ptr<const TypeKey>& typeKey) const {
    const auto& element = typeKey->elementType();
    // The two kinds without a single concept are dealt with first; what is left is taken to be a
    // concept, as the cast below requires.
    if (typeKey->isAnyConcept()) return toAnyConceptKey();
    if (typeKey->isClub()) return toClubKey(std::static_pointer_cast<const TypeClub>(element));
    const auto& target = static_cast<const TypeConcept&>(*element);
    if (!isMember(target)) throw TypeErrors::conceptNotDescendant(Components::ValueKey, target, *typeConcept_);
    return withTypeKey(typeKey);
}

// Collects from the key upwards and then reverses: key<Car> with parent Vehicle is gathered as
// Car, Vehicle and returned as Vehicle, Car. The last element is the given pointer itself, and a
// view of a club or of any_concept yields just that one.
std::vector<std::shared_ptr<ValueKey>> ValueKey::keys(const std::shared_ptr<ValueKey>& key) {
    std::vector<std::shared_ptr<ValueKey>> views{key};
    while (views.back()->hasParentKey()) views.push_back(views.back()->toParentKey());
    std::reverse(views.begin(), views.end());
    return views;
}

std::shared_ptr<const Type> ValueKey::type() const {
    return typeKey_;
}

void ValueKey::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueKey::representation() const {
    return instanceId_.representation();
}

std::string ValueKey::description() const {
    return makeDescription(representation(), detailTypeRepresentation());
}

std::string ValueKey::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return detailTypeRepresentationInNameSpace(nameSpace);
}

uint64_t ValueKey::hash() const {
    // Uses the same two parts as equal, so that equal keys have equal hashes whatever their views.
    return ValueHash::combine(instanceId_.hash(), typeConcept_->runtimeId().hash());
}

bool ValueKey::equal(const std::shared_ptr<Value>& other) const {
    // An empty result means the prelude left the question open; the cast below then takes the
    // other value to be a key.
    if (auto decided = equalPrelude(other, Components::ValueKey, equalLocation)) return *decided;
    const auto& otherKey = static_cast<const ValueKey&>(*other);
    return instanceId_ == otherKey.instanceId_ && typeConcept_->runtimeId() == otherKey.typeConcept_->runtimeId();
}

int ValueKey::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueKey, compareLocation)) return *decided;
    const auto& otherKey = static_cast<const ValueKey&>(*other);
    // The concept decides only between equal ids, so the order looks at the same parts as equal
    // does.
    const int order = instanceId_.compare(otherKey.instanceId_);
    if (order != orderEqual) return order;
    return typeConcept_->runtimeId().compare(otherKey.typeConcept_->runtimeId());
}

}  // namespace Oktra
