#pragma once
// Reading hexadecimal digit pairs back into bytes, for the text forms of digests and ids.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Oktra {

// The value of an ASCII hexadecimal digit of either case, -1 for any other byte.
constexpr int hexDigitValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr size_t hexDecodeComplete = static_cast<size_t>(-1);

// Decodes text, which must hold exactly 2 * size characters, into size bytes, high digit first.
// Returns hexDecodeComplete, or the index of the first character that is no hex digit (the bytes
// before it are written, the rest are not).
inline size_t decodeHexBytes(std::string_view text, uint8_t* out, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const int high = hexDigitValue(static_cast<unsigned char>(text[2 * i]));
        if (high < 0) return 2 * i;
        const int low = hexDigitValue(static_cast<unsigned char>(text[2 * i + 1]));
        if (low < 0) return 2 * i + 1;
        out[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return hexDecodeComplete;
}

}  // namespace Oktra
