/*
 * Boxes at most one shared value, with nil as the empty state. The text, hash, copy, equality and
 * ordering walks settle nil first, then pass the nesting guard, and only then forward to the held
 * value, so a chain of anys recurses through the held values' own methods. wrap refuses a value
 * that would close a cycle before it stores anything, so that these walks come to an end. Equality
 * and ordering downcast the other operand only after a shared prelude has left the result open.
 */
#include "Oktra_ValueAny.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Text.h"
#include "Oktra_TypeAny.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNesting.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueAny::cast";
constexpr const char* wrapLocation = "Oktra::ValueAny::wrap";
constexpr const char* unwrapLocation = "Oktra::ValueAny::unwrap";
constexpr const char* equalLocation = "Oktra::ValueAny::equal";
constexpr const char* compareLocation = "Oktra::ValueAny::compare";
constexpr const char* copyLocation = "Oktra::ValueAny::copy";
constexpr const char* representationLocation = "Oktra::ValueAny::representation";
constexpr const char* descriptionLocation = "Oktra::ValueAny::description";
constexpr const char* hashLocation = "Oktra::ValueAny::hash";
}  // namespace

std::shared_ptr<ValueAny> ValueAny::make(std::shared_ptr<Value> value) {
    return makeValue<ValueAny>(Private{}, std::move(value));
}

ValueAny::~ValueAny() {
    // Hands the pointer over instead of leaving it to the member's own destructor, which would
    // recurse once per level in a long chain of anys.
    ValueNesting::releaseHeld(std::move(value_));
}

std::shared_ptr<ValueAny> ValueAny::cast(const std::shared_ptr<Value>& value) {
    // The value must not be null, since it is dereferenced unchecked. Once the code matches, a
    // static cast is enough, and the result shares ownership with the argument.
    if (value->typeCode() != TypeCode::Any)
        throw TypeErrors::castMismatch(Components::ValueAny, castLocation, *value->type(), Keywords::any);
    return std::static_pointer_cast<ValueAny>(value);
}

const std::shared_ptr<Value>& ValueAny::unwrap() const {
    if (!value_) throw ContainerErrors::unwrapEmpty(Components::ValueAny, unwrapLocation, *TypeAny::instance());
    return value_;
}

void ValueAny::wrap(std::shared_ptr<Value> value) {
    // Null is refused before the cycle check because that check dereferences the value. Both come
    // before the store, so a throw leaves the earlier value in place.
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueAny, wrapLocation);
    refuseCycle(Components::ValueAny, wrapLocation, *this, *value);
    value_ = std::move(value);
}

std::shared_ptr<ValueAny> ValueAny::copy() const {
    // A nil any skips the guard, having no object to pass to it, and still yields a new any rather
    // than this one.
    if (value_) ValueNesting::enterAny(Components::ValueAny, copyLocation, *value_);
    return make(value_ ? Value::copy(value_) : nullptr);
}

std::shared_ptr<const Type> ValueAny::type() const {
    return TypeAny::instance();
}

void ValueAny::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueAny::representation() const {
    if (!value_) return Keywords::nil;
    ValueNesting::enterAny(Components::ValueAny, representationLocation, *value_);
    // An any holding a nil any gives "Any(nil)", which keeps it apart from a nil any's plain
    // "nil".
    return "Any(" + value_->representation() + ")";
}

std::string ValueAny::description() const {
    if (value_) ValueNesting::enterAny(Components::ValueAny, descriptionLocation, *value_);
    return makeDescription(value_ ? value_->description() : Keywords::nil, Keywords::any);
}

std::string ValueAny::descriptionInNameSpace(const NameSpace& nameSpace) const {
    if (value_) ValueNesting::enterAny(Components::ValueAny, descriptionLocation, *value_);
    return makeDescription(value_ ? value_->descriptionInNameSpace(nameSpace) : Keywords::nil, Keywords::any);
}

uint64_t ValueAny::hash() const {
    if (!value_) return 0;
    ValueNesting::enterAny(Components::ValueAny, hashLocation, *value_);
    // Nothing is mixed in for the wrapper: an any holding true hashes as true does, and an any
    // holding a nil any gives 0 just as nil does. equal still tells these apart.
    return value_->hash();
}

bool ValueAny::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueAny, equalLocation)) return *decided;
    const auto& otherValue = static_cast<const ValueAny&>(*other).value_;
    // Past this line both sides hold a value, which the dereference and the forwarded call below
    // rely on.
    if (!value_ || !otherValue) return !value_ && !otherValue;
    ValueNesting::enterAny(Components::ValueAny, equalLocation, *value_);
    return value_->equal(otherValue);
}

int ValueAny::compare(const std::shared_ptr<Value>& other) const {
    // Every any has the one type any, so past the prelude the types are equal.
    if (auto decided = comparePrelude(other, Components::ValueAny, compareLocation)) return *decided;
    const auto& otherValue = static_cast<const ValueAny&>(*other).value_;
    if (!value_) return otherValue ? orderLess : orderEqual;
    if (!otherValue) return orderGreater;
    // Types are ordered before content, so held values whose types differ never reach each other's
    // compare. For example false (code 1) sorts before a blob (code 16) whatever its bytes.
    const int typeOrder = Type::compare(*value_->type(), *otherValue->type());
    if (typeOrder != orderEqual) return typeOrder;
    ValueNesting::enterAny(Components::ValueAny, compareLocation, *value_);
    return value_->compare(otherValue);
}

void ValueAny::appendHeldValues(std::vector<const Value*>& held) const {
    // Adds only the directly held value, as a raw pointer without ownership: it is good only while
    // something keeps that value alive.
    if (value_) held.push_back(value_.get());
}

}  // namespace Oktra
