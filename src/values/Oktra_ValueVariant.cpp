/*
 * Implements a wrapper that checks a value's type against the variant type's alternatives on the
 * way in, then passes texts, hash, equality and order on to the held value. Both make and wrap use
 * the same check, and wrap also refuses cycles, since an existing variant may already sit inside
 * the new value.
 */
#include "Oktra_ValueVariant.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::ValueVariant::make";
constexpr const char* wrapLocation = "Oktra::ValueVariant::wrap";
constexpr const char* castLocation = "Oktra::ValueVariant::cast";
constexpr const char* equalLocation = "Oktra::ValueVariant::equal";
constexpr const char* compareLocation = "Oktra::ValueVariant::compare";
}  // namespace

ValueVariant::ValueVariant(Private, std::shared_ptr<const TypeVariant> typeVariant, std::shared_ptr<Value> value)
    : typeVariant_(std::move(typeVariant)), value_(std::move(value)) {
    // make passes null here and holds its value later; copy passes the finished copy.
    hold(value_);
}

void ValueVariant::checkAlternative(const char* where, const std::shared_ptr<Value>& value) const {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueVariant, where);
    // The value's own type is tested, so a variant given as the value counts as its variant type,
    // not as what it holds.
    const auto valueType = value->type();
    if (!typeVariant_->contains(*valueType))
        throw TypeErrors::typeNotInVariant(Components::ValueVariant, where, *typeVariant_, *valueType);
}

std::shared_ptr<ValueVariant> ValueVariant::make(std::shared_ptr<const TypeVariant> typeVariant,
                                                 std::shared_ptr<Value> value) {
    // A new variant cannot be held by the value yet: no cycle to refuse.
    auto variant = makeValue<ValueVariant>(Private{}, std::move(typeVariant), nullptr);
    // The check is a member that reads the variant type, so the variant is built empty first. If
    // it throws, the empty variant is dropped and never reaches the caller.
    variant->checkAlternative(makeLocation, value);
    // Done by hand because the constructor saw only null; it must precede the move, which empties
    // the pointer.
    hold(value);
    variant->value_ = std::move(value);
    return variant;
}

std::shared_ptr<ValueVariant> ValueVariant::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Variant)
        throw TypeErrors::castMismatch(Components::ValueVariant, castLocation, *value->type(), Keywords::variant);
    return std::static_pointer_cast<ValueVariant>(value);
}

std::shared_ptr<ValueVariant> ValueVariant::copy() const {
    // The alternative check is not repeated: the copy is made from a value this variant already
    // holds.
    return makeValue<ValueVariant>(Private{}, typeVariant_, Value::copy(value_));
}

void ValueVariant::wrap(std::shared_ptr<Value> value) {
    checkAlternative(wrapLocation, value);
    refuseCycle(Components::ValueVariant, wrapLocation, *this, *value);
    // Replaced last, so a throw from either check keeps the former value.
    value_ = std::move(value);
}

std::shared_ptr<const Type> ValueVariant::type() const {
    return typeVariant_;
}

void ValueVariant::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueVariant::representation() const {
    return value_->representation();
}

std::string ValueVariant::description() const {
    return value_->description();
}

std::string ValueVariant::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return value_->descriptionInNameSpace(nameSpace);
}

// Leaves out the variant type, as equal does, so variants of different types holding equal values
// agree in both.
uint64_t ValueVariant::hash() const {
    return value_->hash();
}

bool ValueVariant::equal(const std::shared_ptr<Value>& other) const {
    // After the prelude the other value is taken to be a variant, and both sides are unwrapped for
    // the comparison.
    if (auto decided = equalPrelude(other, Components::ValueVariant, equalLocation)) return *decided;
    return value_->equal(static_cast<const ValueVariant&>(*other).value_);
}

int ValueVariant::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueVariant, compareLocation)) return *decided;
    return value_->compare(static_cast<const ValueVariant&>(*other).value_);
}

// Reports just the direct value, as a pointer that does not own it.
void ValueVariant::appendHeldValues(std::vector<const Value*>& held) const {
    held.push_back(value_.get());
}

}  // namespace Oktra
