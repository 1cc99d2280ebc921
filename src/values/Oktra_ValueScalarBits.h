#pragma once
// The number of a scalar value (bool, the eight integers, float, double) as 64 bits, for the
// holders that keep such numbers without a value object: the number's own bytes in the low
// bytes (as in memory, little-endian), the rest zero; a bool is 0 or 1. The values made back
// from the bits, their hashes, equality and order are exactly the value objects'.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "Oktra_TypeCodes.h"
#include "Oktra_ValueNumberKinds.h"

namespace Oktra {

class Value;

namespace ValueScalarBits {

// The kinds kept as bits.
constexpr bool isScalar(TypeCode code) {
    return isBoolOrNumericTypeCode(code);
}

template <typename Number>
uint64_t of(Number number) {
    static_assert(std::endian::native == std::endian::little);
    if constexpr (std::is_same_v<Number, bool>) {
        return number ? 1 : 0;
    } else {
        uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof(Number));
        return bits;
    }
}

template <typename Number>
Number to(uint64_t bits) {
    if constexpr (std::is_same_v<Number, bool>) {
        return bits != 0;
    } else {
        Number number;
        std::memcpy(&number, &bits, sizeof(Number));
        return number;
    }
}

// Calls f(std::type_identity<Number>{}) with the number type of a scalar kind (bool for Bool);
// false, calling nothing, for any other kind.
template <class F>
bool withScalar(TypeCode code, F&& f) {
    if (code == TypeCode::Bool) {
        f(std::type_identity<bool>{});
        return true;
    }
    return withNumberKind(
        code, [&]<class Kind>(std::type_identity<Kind>) { f(std::type_identity<typename Kind::NumberType>{}); });
}

// The value object of the number (the shared instances for bools). `code` is a scalar kind.
std::shared_ptr<Value> make(TypeCode code, uint64_t bits);
// As the value objects answer them, for two numbers of kind `code`.
uint64_t hash(TypeCode code, uint64_t bits);
bool equal(TypeCode code, uint64_t a, uint64_t b);
int compare(TypeCode code, uint64_t a, uint64_t b);

}  // namespace ValueScalarBits

}  // namespace Oktra
