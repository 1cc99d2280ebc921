#pragma once
// A member of a tuple, a field of a structure or an element of a generic vector as its holder
// keeps it: the value object, or, for a scalar kind (bool, the integers, float, double) that a
// reader filled, the number inline with no object, in ValueScalarBits' layout. Such values never
// change, so an object made from the number when one is asked for is indistinguishable from a
// kept one, and the readers and writers of whole trees make and follow none. An object stored by
// set stays that very object. A NaN is never inline: it equals only its own object, which a copy
// of the holder shares.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Oktra_TypeCodes.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueList.h"

namespace Oktra {

class Value;

struct ValueSlot {
    ValueSlot() = default;
    ValueSlot(std::shared_ptr<Value> value) : object(std::move(value)) {}  // NOLINT: a slot of its object
    // An inline number, ValueScalarBits' layout.
    explicit ValueSlot(uint64_t numberBits) : bits(numberBits) {}
    static ValueSlot ofBits(uint64_t bits) { return ValueSlot(bits); }
    // A number read as kind `code`: inline, or as its object for a NaN.
    static ValueSlot ofNumber(TypeCode code, uint64_t bits) {
        return isNaN(code, bits) ? ofObject(code, bits) : ofBits(bits);
    }
    // Whether the bits of kind `code` (ValueScalarBits' layout) are a NaN, which keeps its object.
    static constexpr bool isNaN(TypeCode code, uint64_t bits) {
        if (code == TypeCode::Double)
            return (bits & 0x7ff0000000000000) == 0x7ff0000000000000 && (bits & 0x000fffffffffffff) != 0;
        if (code == TypeCode::Float) return (bits & 0x7f800000) == 0x7f800000 && (bits & 0x007fffff) != 0;
        return false;
    }

    bool isInline() const { return object == nullptr; }
    // The value of a slot of kind `code`: the object, or one made from the number.
    std::shared_ptr<Value> value(TypeCode code) const;
    // A slot whose value equals this one and that later changes to either do not reach.
    ValueSlot copy() const;
    // As the values' own hash, equal and compare; both slots of kind `code`.
    uint64_t hash(TypeCode code) const;
    bool equal(const ValueSlot& other, TypeCode code) const;
    int compare(const ValueSlot& other, TypeCode code) const;

    std::shared_ptr<Value> object;  // null for an inline number
    uint64_t bits = 0;

private:
    static ValueSlot ofObject(TypeCode code, uint64_t bits);
};

// A holder's slot list comes from the values' own block cache, as the holder does: a record
// made or read makes one list per structure and per vector, and the general allocator costs
// several times the cache's few instructions for each.
using ValueSlots = std::vector<ValueSlot, ValueAllocator<ValueSlot>>;

namespace ValueSlotChecks {
[[noreturn]] void refuseFilled(std::span<const ValueSlot> slots, const std::vector<TypeCode>& codes,
                               const std::string& component, const char* location);

// What a holder made of slots filled by a reader refuses: ContainerErrors 0 at `location` for a
// slot without object of a kind that is not scalar, PanicErrors 10 for an inline NaN. `codes`
// holds the kinds, one per slot.
inline void checkFilled(std::span<const ValueSlot> slots, const std::vector<TypeCode>& codes,
                        const std::string& component, const char* location) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].object &&
            (i >= codes.size() || !isBoolOrNumericTypeCode(codes[i]) || ValueSlot::isNaN(codes[i], slots[i].bits)))
            refuseFilled(slots, codes, component, location);
}
// Every slot's value, in order.
ValueList values(std::span<const ValueSlot> slots, const std::vector<TypeCode>& codes);
}  // namespace ValueSlotChecks

}  // namespace Oktra
