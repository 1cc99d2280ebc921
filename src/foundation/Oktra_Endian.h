#pragma once
// Fixed-order loads and stores of multi-byte numbers from unaligned memory. Every byte format of
// the runtime names its byte order; these keep that order whatever the host's.

#include <bit>
#include <cstdint>
#include <cstring>

namespace Oktra {

namespace Endian {

constexpr bool hostIsLittle = std::endian::native == std::endian::little;
static_assert(hostIsLittle || std::endian::native == std::endian::big, "mixed-endian hosts are not supported");

inline uint16_t byteSwap(uint16_t value) {
    return __builtin_bswap16(value);
}
inline uint32_t byteSwap(uint32_t value) {
    return __builtin_bswap32(value);
}
inline uint64_t byteSwap(uint64_t value) {
    return __builtin_bswap64(value);
}

template <class T>
inline T toLittle(T value) {
    if constexpr (hostIsLittle)
        return value;
    else
        return byteSwap(value);
}

template <class T>
inline T toBig(T value) {
    if constexpr (hostIsLittle)
        return byteSwap(value);
    else
        return value;
}

template <class T>
inline T loadLittle(const void* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return toLittle(value);
}

template <class T>
inline T loadBig(const void* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return toBig(value);
}

template <class T>
inline void storeLittle(void* bytes, T value) {
    value = toLittle(value);
    std::memcpy(bytes, &value, sizeof value);
}

template <class T>
inline void storeBig(void* bytes, T value) {
    value = toBig(value);
    std::memcpy(bytes, &value, sizeof value);
}

}  // namespace Endian

}  // namespace Oktra
