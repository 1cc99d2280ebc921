/*
 * Gives the numeric kinds their shared behaviour, with whatever differs between them looked up in
 * the traits of the derived class. Values are made one at a time by make, or in a run by makeMany,
 * where the handed-out pointers share ownership of a single block. Since the number is const, the
 * cached zero and one can be handed to several callers. Hashing first turns the number into a bit
 * pattern, and equal and compare let a prelude settle what it can before they read the other
 * number.
 */
#pragma once
// Member definitions of ValueNumber. Included by the ten kinds' .cpp files, each of which
// specialises ValueNumberTraits for its class and instantiates the template once, and by the
// scalar bits, which hash and order numbers as the kinds do.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "Oktra_NumberOrder.h"
#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNumber.h"

namespace Oktra {

namespace ValueNumberDetail {

// The little-endian bit pattern that FNV-1a hashes, in the low sizeof(Number) bytes.
template <typename Number>
uint64_t hashedBits(Number number) {
    if constexpr (std::is_same_v<Number, float>) {
        // The two zeros compare equal but differ in their sign bit, so without this step equal
        // values would hash differently. Assigning the literal replaces -0.0 with +0.0 and leaves
        // other numbers alone.
        if (number == 0.0f) number = 0.0f;  // -0.0 hashes as +0.0
        return std::bit_cast<uint32_t>(number);
    } else if constexpr (std::is_same_v<Number, double>) {
        if (number == 0.0) number = 0.0;
        return std::bit_cast<uint64_t>(number);
    } else {
        // Going through the unsigned type of the same width stops sign extension: an 8-bit -1
        // becomes 0xFF, not sixty-four set bits.
        return static_cast<uint64_t>(static_cast<std::make_unsigned_t<Number>>(number));
    }
}

template <typename Number>
std::string numberText(Number number) {
    // The floating kinds must be picked before the signed branch, because std::is_signed_v is also
    // true for float and double, and the cast there would cut off their fractions.
    if constexpr (std::is_same_v<Number, float>) {
        return floatRepresentation(number);
    } else if constexpr (std::is_same_v<Number, double>) {
        return doubleRepresentation(number);
    } else if constexpr (std::is_signed_v<Number>) {
        return std::to_string(static_cast<int64_t>(number));  // 8-bit numbers print as numbers
    } else {
        return std::to_string(static_cast<uint64_t>(number));
    }
}

}  // namespace ValueNumberDetail

template <class Derived, typename Number, TypeCode Code>
std::shared_ptr<Derived> ValueNumber<Derived, Number, Code>::make(Number number) {
    return makeValue<Derived>(Private{}, number);
}

template <class Derived, typename Number, TypeCode Code>
void ValueNumber<Derived, Number, Code>::makeMany(const Number* numbers, uint64_t count, ValueList& out) {
    // An empty run must leave here, as count - 1 at the end would wrap around for zero.
    if (count == 0) return;
    // The values of one block; each handed-out pointer shares the block's ownership. Block and
    // values come from the value allocator: from the tree's chunks in a bulk read.
    struct Block {
        explicit Block(uint64_t size)
            : bytes(size * sizeof(Derived)),
              run(ValueAllocation::allocateRun(bytes)),
              values(static_cast<Derived*>(run.block)) {}
        // Destroys only the values that were constructed, last one first, so a block abandoned
        // partway through filling is still released correctly.
        ~Block() {
            while (made > 0) values[--made].~Derived();
            ValueAllocation::deallocateRun(run, bytes);
        }
        // A copied block would destroy the same values and release the same run twice.
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        // Members are initialised in the order they are declared: bytes sizes the run, and the run
        // supplies the address for values. Reordering them would read a member before it is set.
        const size_t bytes;
        const ValueAllocation::Run run;
        Derived* const values;
        uint64_t made = 0;
    };
    static_assert(alignof(Derived) <= ValueAllocation::treeAlignment, "the values of a run are cut from a tree");
    // Keeps the byte count computed in Block from wrapping. It has to run before the block is
    // made.
    if (count > SIZE_MAX / sizeof(Derived)) throw std::bad_array_new_length();
    // Geometric growth: callers append block after block to one vector.
    if (out.capacity() - out.size() < count) out.reserve(std::max<uint64_t>(out.size() + count, 2 * out.capacity()));
    auto block = makeValue<Block>(count);
    for (uint64_t i = 0; i < count; ++i) {
        // Constructs the value in place in raw storage. The count goes up only after the
        // constructor returns, so the destructor never touches an unbuilt slot.
        new (&block->values[i]) Derived(Private{}, numbers[i]);
        ++block->made;
    }
    // Read before the block pointer is moved from below, which leaves it null.
    Derived* const values = block->values;
    // Each pointer addresses one value but owns the whole block. For 3 values, two copies of the
    // block pointer are made here and the last takes the original, giving three owners and none
    // left over.
    for (uint64_t i = 0; i + 1 < count; ++i) out.emplace_back(block, &values[i]);
    out.emplace_back(std::move(block), &values[count - 1]);  // the last one takes the block's own count
}

template <class Derived, typename Number, TypeCode Code>
const std::shared_ptr<Derived>& ValueNumber<Derived, Number, Code>::zero() {
    // A function-local static is built on first use, and the language makes that initialisation
    // thread-safe.
    static const std::shared_ptr<Derived> instance = make(Number(0));
    return instance;
}

template <class Derived, typename Number, TypeCode Code>
const std::shared_ptr<Derived>& ValueNumber<Derived, Number, Code>::one() {
    static const std::shared_ptr<Derived> instance = make(Number(1));
    return instance;
}

template <class Derived, typename Number, TypeCode Code>
std::shared_ptr<Derived> ValueNumber<Derived, Number, Code>::cast(const std::shared_ptr<Value>& value) {
    using Traits = ValueNumberTraits<Derived>;
    // The code must match before the static cast, which checks nothing itself.
    if (value->typeCode() != Code)
        throw TypeErrors::castMismatch(Traits::component(), Traits::castLocation, *value->type(), Traits::keyword());
    return std::static_pointer_cast<Derived>(value);
}

template <class Derived, typename Number, TypeCode Code>
std::shared_ptr<const Type> ValueNumber<Derived, Number, Code>::type() const {
    return ValueNumberTraits<Derived>::type();
}

template <class Derived, typename Number, TypeCode Code>
void ValueNumber<Derived, Number, Code>::checkType(const std::string& component, const std::string& where,
                                                   const Type& expected) const {
    checkTypeCode(component, where, expected);
}

template <class Derived, typename Number, TypeCode Code>
std::string ValueNumber<Derived, Number, Code>::representation() const {
    return ValueNumberDetail::numberText(number_);
}

template <class Derived, typename Number, TypeCode Code>
std::string ValueNumber<Derived, Number, Code>::description() const {
    return makeDescription(representation(), ValueNumberTraits<Derived>::keyword());
}

template <class Derived, typename Number, TypeCode Code>
std::string ValueNumber<Derived, Number, Code>::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

template <class Derived, typename Number, TypeCode Code>
uint64_t ValueNumber<Derived, Number, Code>::hash() const {
    // Only the bytes of the number's own width are hashed: 4 for a 32-bit integer, 8 for a 64-bit
    // one.
    return ValueHash::fnv1aLittleEndian(ValueNumberDetail::hashedBits(number_), sizeof(Number));
}

template <class Derived, typename Number, TypeCode Code>
bool ValueNumber<Derived, Number, Code>::equal(const std::shared_ptr<Value>& other) const {
    using Traits = ValueNumberTraits<Derived>;
    if (auto decided = equalPrelude(other, Traits::component(), Traits::equalLocation)) return *decided;
    // A NaN is unequal even to another NaN here, so its equality with its own object has to be
    // settled by the prelude.
    return number_ == static_cast<const ValueNumber&>(*other).number_;
}

template <class Derived, typename Number, TypeCode Code>
int ValueNumber<Derived, Number, Code>::compare(const std::shared_ptr<Value>& other) const {
    using Traits = ValueNumberTraits<Derived>;
    if (auto decided = comparePrelude(other, Traits::component(), Traits::compareLocation)) return *decided;
    // Unlike equal, this order treats two NaN objects as the same, which sorting and ordered keys
    // need.
    return compareNumbers(number_, static_cast<const ValueNumber&>(*other).number_);
}

}  // namespace Oktra
