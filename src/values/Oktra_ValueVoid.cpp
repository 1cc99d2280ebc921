/*
 * Provides the single void value and its answers to the operations of a value. instance() makes
 * the object on first use, and cast() hands back the given pointer after checking its type code.
 * Comparisons first let the shared preludes decide, and what they leave open counts as equal.
 */
#include "Oktra_ValueVoid.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueVoid::cast";
constexpr const char* equalLocation = "Oktra::ValueVoid::equal";
constexpr const char* compareLocation = "Oktra::ValueVoid::compare";
}  // namespace

ValueVoid::ValueVoid(Private) : hash_(TypeVoid::instance()->runtimeId().hash()) {}

const std::shared_ptr<ValueVoid>& ValueVoid::instance() {
    // A function-local static is initialized once even when several threads arrive together.
    static const std::shared_ptr<ValueVoid> instance = makeValue<ValueVoid>(Private{});
    return instance;
}

std::shared_ptr<ValueVoid> ValueVoid::cast(const std::shared_ptr<Value>& value) {
    // The value is dereferenced at once, so it must not be null. This test is what justifies the
    // unchecked pointer cast below.
    if (value->typeCode() != TypeCode::Void)
        throw TypeErrors::castMismatch(Components::ValueVoid, castLocation, *value->type(), Keywords::void_);
    return std::static_pointer_cast<ValueVoid>(value);
}

std::shared_ptr<const Type> ValueVoid::type() const {
    return TypeVoid::instance();
}

void ValueVoid::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueVoid::representation() const {
    return Keywords::void_;
}

std::string ValueVoid::description() const {
    return Keywords::void_;
}

std::string ValueVoid::descriptionInNameSpace(const NameSpace&) const {
    return Keywords::void_;
}

bool ValueVoid::equal(const std::shared_ptr<Value>& other) const {
    // Every void value is this one; any value of code 0 is equal.
    return equalPrelude(other, Components::ValueVoid, equalLocation).value_or(true);
}

int ValueVoid::compare(const std::shared_ptr<Value>& other) const {
    // Two void values have nothing to order them by, so an undecided prelude means equal.
    return comparePrelude(other, Components::ValueVoid, compareLocation).value_or(orderEqual);
}

}  // namespace Oktra
