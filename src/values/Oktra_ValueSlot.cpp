/*
 * Reads a slot in one of two ways: a slot with an object hands the work to that object, and one
 * without has its number in `bits` read by the type code the caller passes. The slot does not
 * record its kind, so a wrong code misreads the number.
 */
#include "Oktra_ValueSlot.h"

#include "Oktra_ContainerErrors.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Value.h"
#include "Oktra_ValueScalarBits.h"

namespace Oktra {

ValueSlot ValueSlot::ofObject(TypeCode code, uint64_t bits) {
    return ValueSlot(ValueScalarBits::make(code, bits));
}

std::shared_ptr<Value> ValueSlot::value(TypeCode code) const {
    return object ? object : ValueScalarBits::make(code, bits);
}

ValueSlot ValueSlot::copy() const {
    return object ? ValueSlot(Value::copy(object)) : *this;
}

uint64_t ValueSlot::hash(TypeCode code) const {
    return object ? object->hash() : ValueScalarBits::hash(code, bits);
}

bool ValueSlot::equal(const ValueSlot& other, TypeCode code) const {
    // Two inline numbers are settled from their bits. A mixed pair, such as an inline 5 against a
    // stored object 5, goes through objects, so the values' own equal decides.
    if (isInline() && other.isInline()) return ValueScalarBits::equal(code, bits, other.bits);
    return value(code)->equal(other.value(code));
}

int ValueSlot::compare(const ValueSlot& other, TypeCode code) const {
    if (isInline() && other.isInline()) return ValueScalarBits::compare(code, bits, other.bits);
    return value(code)->compare(other.value(code));
}

namespace ValueSlotChecks {

// An exponent of all ones with a nonzero fraction is a NaN; with a zero fraction it is an
// infinity, which may stay inline.
static_assert(ValueSlot::isNaN(TypeCode::Double, 0x7ff8000000000000) &&
              !ValueSlot::isNaN(TypeCode::Double, 0x7ff0000000000000));
static_assert(ValueSlot::isNaN(TypeCode::Float, 0xffc00001) && !ValueSlot::isNaN(TypeCode::Float, 0xff800000));
static_assert(!ValueSlot::isNaN(TypeCode::Int64, 0x7ff8000000000000));

void refuseFilled(std::span<const ValueSlot> slots, const std::vector<TypeCode>& codes, const std::string& component,
                  const char* location) {
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        if (slot.object) continue;
        // The bound comes first because `codes` may be shorter than `slots`, and the kind comes
        // before the NaN test, which has meaning for scalars only.
        if (i >= codes.size() || !ValueScalarBits::isScalar(codes[i]))
            throw ContainerErrors::unexpectedNullValue(component, location);
        if (ValueSlot::isNaN(codes[i], slot.bits))
            throw PanicErrors::panic(component, location, "a NaN keeps its object");
    }
    throw PanicErrors::panic(component, location, "the slots were refused");  // not reached
}

ValueList values(std::span<const ValueSlot> slots, const std::vector<TypeCode>& codes) {
    ValueList values;
    values.reserve(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) values.push_back(slots[i].value(codes[i]));
    return values;
}

}  // namespace ValueSlotChecks

}  // namespace Oktra
