#pragma once
// Reading the "StreamBinary" form of numbers out of bytes already known to be there: shared by the
// decoder (which bounds-checks its blob first) and the readers over byte sources. The writing
// side is `StreamBinaryFieldWriter`.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Oktra_Endian.h"

namespace Oktra {

// Any non-zero byte is true; numbers are little-endian, floats their IEEE 754 bits.
template <class T>
T decodeBinaryScalar(const uint8_t* bytes) {
    if constexpr (std::is_same_v<T, bool>) {
        return bytes[0] != 0;
    } else if constexpr (sizeof(T) == 1) {
        return static_cast<T>(bytes[0]);
    } else if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        return std::bit_cast<T>(Endian::loadLittle<Bits>(bytes));
    } else {
        return static_cast<T>(Endian::loadLittle<std::make_unsigned_t<T>>(bytes));
    }
}

// `count` elements back to back; on a little-endian host they are already the values.
template <class T>
void decodeBinaryArray(T* values, const uint8_t* bytes, uint64_t count) {
    if (count == 0) return;
    if constexpr (Endian::hostIsLittle || sizeof(T) == 1) {
        std::memcpy(values, bytes, count * sizeof(T));
    } else {
        for (uint64_t i = 0; i < count; ++i) values[i] = decodeBinaryScalar<T>(bytes + i * sizeof(T));
    }
}

}  // namespace Oktra
