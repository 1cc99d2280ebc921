/*
 * Derives a boolean's text, hash and order from one const flag. Both objects are function-local
 * statics built on first use, and since nothing can change the flag, every holder can share them.
 * Equality and ordering go by the flag, not by the object's address.
 */
#include "Oktra_ValueBool.h"

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueBool::cast";
constexpr const char* equalLocation = "Oktra::ValueBool::equal";
constexpr const char* compareLocation = "Oktra::ValueBool::compare";
}  // namespace

const std::shared_ptr<ValueBool>& ValueBool::trueValue() {
    // The language runs this initialization once even if several threads arrive together, so all
    // of them get the same object. The returned reference is to the static itself and needs no
    // count change until a caller copies it.
    static const std::shared_ptr<ValueBool> instance = makeValue<ValueBool>(Private{}, true);
    return instance;
}

const std::shared_ptr<ValueBool>& ValueBool::falseValue() {
    static const std::shared_ptr<ValueBool> instance = makeValue<ValueBool>(Private{}, false);
    return instance;
}

std::shared_ptr<ValueBool> ValueBool::cast(const std::shared_ptr<Value>& value) {
    // The argument has to be non-null. The cast hands back the same object, so no third boolean
    // comes from here.
    if (value->typeCode() != TypeCode::Bool)
        throw TypeErrors::castMismatch(Components::ValueBool, castLocation, *value->type(), Keywords::bool_);
    return std::static_pointer_cast<ValueBool>(value);
}

std::shared_ptr<const Type> ValueBool::type() const {
    return TypeBool::instance();
}

void ValueBool::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueBool::representation() const {
    return value_ ? "true" : "false";
}

std::string ValueBool::description() const {
    return makeDescription(representation(), Keywords::bool_);
}

std::string ValueBool::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

uint64_t ValueBool::hash() const {
    // The length of 1 makes false hash a real zero byte rather than empty input.
    return ValueHash::fnv1aLittleEndian(value_ ? 1 : 0, 1);
}

bool ValueBool::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueBool, equalLocation)) return *decided;
    return static_cast<const ValueBool&>(*other).value_ == value_;
}

int ValueBool::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueBool, compareLocation)) return *decided;
    const bool otherValue = static_cast<const ValueBool&>(*other).value_;
    // With equal flags gone, this object's flag alone decides: true here means the other is false,
    // hence greater.
    if (value_ == otherValue) return orderEqual;
    return value_ ? orderGreater : orderLess;
}

}  // namespace Oktra
