/*
 * Implements an optional as a fixed type plus a shared pointer that is null for nil. The public
 * ways of storing a value test it against the element type first, so the readers only check the
 * pointer for null and then hand the work to the held value. Descriptions join an inner text with
 * the type's text. Equality and hash look past the optional's type, while compare puts it first.
 */
#include "Oktra_ValueOptional.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::ValueOptional::make";
constexpr const char* castLocation = "Oktra::ValueOptional::cast";
constexpr const char* wrapLocation = "Oktra::ValueOptional::wrap";
constexpr const char* unwrapLocation = "Oktra::ValueOptional::unwrap";
constexpr const char* equalLocation = "Oktra::ValueOptional::equal";
constexpr const char* compareLocation = "Oktra::ValueOptional::compare";
}  // namespace

ValueOptional::ValueOptional(Private, std::shared_ptr<const TypeOptional> typeOptional, std::shared_ptr<Value> value)
    : typeOptional_(std::move(typeOptional)), value_(std::move(value)) {
    // Reads the member, since the parameter was moved from by the initializer and is null here.
    hold(value_);
}

std::shared_ptr<ValueOptional> ValueOptional::make(std::shared_ptr<const TypeOptional> typeOptional) {
    return makeValue<ValueOptional>(Private{}, std::move(typeOptional), nullptr);
}

std::shared_ptr<ValueOptional> ValueOptional::make(std::shared_ptr<const TypeOptional> typeOptional,
                                                   std::shared_ptr<Value> value) {
    // Checked while typeOptional is still owned here, as the next line moves it away. A null value
    // skips the check and gives nil.
    if (value) checkHeldType(*value, Components::ValueOptional, makeLocation, *typeOptional->elementType());
    return makeValue<ValueOptional>(Private{}, std::move(typeOptional), std::move(value));
}

std::shared_ptr<ValueOptional> ValueOptional::cast(const std::shared_ptr<Value>& value) {
    // This test is what makes the static cast below valid. The pointer is dereferenced at once, so
    // it must not be null.
    if (value->typeCode() != TypeCode::Optional)
        throw TypeErrors::castMismatch(Components::ValueOptional, castLocation, *value->type(), Keywords::optional);
    return std::static_pointer_cast<ValueOptional>(value);
}

const std::shared_ptr<Value>& ValueOptional::unwrap() const {
    if (!value_) throw ContainerErrors::unwrapEmpty(Components::ValueOptional, unwrapLocation, *typeOptional_);
    return value_;
}

void ValueOptional::wrap(std::shared_ptr<Value> value) {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueOptional, wrapLocation);
    value->checkType(Components::ValueOptional, wrapLocation, *typeOptional_->elementType());
    // Storing comes last, so a throw from any of the checks leaves the old value held. If an
    // optional could be reached from its own value, recursive calls such as hash would not end and
    // the shared pointers would keep each other alive.
    refuseCycle(Components::ValueOptional, wrapLocation, *this, *value);
    value_ = std::move(value);
}

std::shared_ptr<ValueOptional> ValueOptional::copy() const {
    return makeValue<ValueOptional>(Private{}, typeOptional_, value_ ? Value::copy(value_) : nullptr);
}

std::shared_ptr<const Type> ValueOptional::type() const {
    return typeOptional_;
}

void ValueOptional::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueOptional::representation() const {
    return value_ ? optionalRepresentation(value_->representation()) : Keywords::nil;
}

// "nil" or "Optional(...)"; a polymorphic element writes its own description (in the namespace
// when one is given), any other element its representation.
std::string ValueOptional::innerDescription(const NameSpace* nameSpace) const {
    if (!value_) return Keywords::nil;
    // The element type already stands in the type text after the inner text, so only a polymorphic
    // element has to describe itself.
    if (!isPolymorphicTypeCode(typeOptional_->elementType()->typeCode()))
        return optionalRepresentation(value_->representation());
    return optionalRepresentation(nameSpace ? value_->descriptionInNameSpace(*nameSpace) : value_->description());
}

std::string ValueOptional::description() const {
    return makeDescription(innerDescription(nullptr), typeOptional_->representation());
}

std::string ValueOptional::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(innerDescription(&nameSpace), typeOptional_->representationInNameSpace(nameSpace));
}

uint64_t ValueOptional::hash() const {
    // The type stays out of the hash because equal ignores it: nils of two different element types
    // are equal and both give 0.
    return value_ ? value_->hash() : 0;
}

bool ValueOptional::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueOptional, equalLocation)) return *decided;
    const auto& otherValue = static_cast<const ValueOptional&>(*other).value_;
    // With nil on either side the answer is settled here: true for two nils, false for one. The
    // call below therefore has two objects.
    if (!value_ || !otherValue) return !value_ && !otherValue;
    return value_->equal(otherValue);
}

int ValueOptional::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueOptional, compareLocation)) return *decided;
    const auto& otherOptional = static_cast<const ValueOptional&>(*other);
    // Two nils whose types order apart are unequal here, although equal calls them equal.
    const int typeOrder = Type::compare(*typeOptional_, *otherOptional.typeOptional_);
    if (typeOrder != orderEqual) return typeOrder;
    if (!value_) return otherOptional.value_ ? orderLess : orderEqual;
    if (!otherOptional.value_) return orderGreater;
    return value_->compare(otherOptional.value_);
}

void ValueOptional::appendHeldValues(std::vector<const Value*>& held) const {
    if (value_) held.push_back(value_.get());
}

}  // namespace Oktra
