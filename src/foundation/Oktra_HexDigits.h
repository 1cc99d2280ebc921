#pragma once
// Hexadecimal digit pairs of bytes and back, for the text forms of digests and ids.

#include <array>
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

// Writes the 2 * size lower-case digits of the bytes to out, high digit first.
inline void encodeHexBytes(const uint8_t* bytes, size_t size, char* out) {
    constexpr char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < size; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
}

constexpr size_t hexDecodeComplete = static_cast<size_t>(-1);

namespace HexDigitsDetail {
// hexDigitValue by table, 0x80 for no digit: ids are decoded by the million, and the tests of
// digit against letter ranges mispredict on random digits.
constexpr std::array<uint8_t, 256> valueTable() {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const int value = hexDigitValue(static_cast<unsigned char>(c));
        table[static_cast<size_t>(c)] = value < 0 ? 0x80 : static_cast<uint8_t>(value);
    }
    return table;
}
inline constexpr std::array<uint8_t, 256> values = valueTable();
}  // namespace HexDigitsDetail

// Decodes text, which must hold exactly 2 * size characters, into size bytes, high digit first.
// Returns hexDecodeComplete, or the index of the first character that is no hex digit (the bytes
// before it are written, the rest are not).
inline size_t decodeHexBytes(std::string_view text, uint8_t* out, size_t size) {
    const auto& values = HexDigitsDetail::values;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t high = values[static_cast<unsigned char>(text[2 * i])];
        const uint8_t low = values[static_cast<unsigned char>(text[2 * i + 1])];
        if (((high | low) & 0x80) != 0) return (high & 0x80) != 0 ? 2 * i : 2 * i + 1;
        out[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return hexDecodeComplete;
}

}  // namespace Oktra
