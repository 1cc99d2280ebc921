/*
 * Converts between groups of three bytes and groups of four characters carrying 6 bits each.
 * Encoding handles whole groups first and then pads a rest of one or two bytes. Decoding gathers
 * the bits in an accumulator through a reverse table built at compile time, and a "=" near the end
 * decides how many bytes the last group gives.
 */
#include "Oktra_Base64.h"

#include <array>

#include "Oktra_Constants.h"

namespace Oktra {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char padding = '=';

// 6-bit value of each byte; 0xFF for a byte outside the alphabet ("=" included).
constexpr uint8_t notInAlphabet = 0xFF;
// Entries are first set to the marker because 0 is a real value, that of 'A'.
constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) entry = notInAlphabet;
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> decodeTable = makeDecodeTable();

}  // namespace

std::string base64Encode(const uint8_t* data, size_t size) {
    std::string out;
    // This is the exact length, with a partial group counted as a whole one: 4 bytes give (1 + 1)
    // * 4 = 8 characters.
    out.reserve((size / 3 + (size % 3 != 0)) * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // "Man" becomes 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu". The group has 24
        // bits, so the first shift needs no mask.
        const uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += alphabet[group >> 18];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += alphabet[group & 63];
    }
    if (size - i == 1) {
        // One byte fills two characters, the second padded with four zero bits: "M" gives 19 and
        // 16, so "TQ==".
        const uint8_t b0 = data[i];
        out += alphabet[b0 >> 2];
        out += alphabet[(b0 & 3) << 4];
        out += padding;
        out += padding;
    } else if (size - i == 2) {
        // Two bytes fill three characters, the third padded with two zero bits: "Ma" gives 19, 22
        // and 4, so "TWE=".
        const uint8_t b0 = data[i], b1 = data[i + 1];
        out += alphabet[b0 >> 2];
        out += alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += alphabet[(b1 & 15) << 2];
        out += padding;
    }
    return out;
}

std::string base64Encode(const Blob& bytes) {
    return base64Encode(bytes.data(), bytes.size());
}

Blob base64Decode(std::string_view text) {
    const size_t n = text.size();
    if (n % 4 != 0) throw Base64Errors::invalidLength(Components::Base64);
    Blob out;
    if (n == 0) return out;
    // The length is at least 4 here, so both indexes exist and the subtraction cannot go below 1:
    // "TQ==" reserves 3 - 1 - 1 = 1 byte.
    out.reserve(n / 4 * 3 - (text[n - 1] == padding) - (text[n - 2] == padding));

    uint32_t accumulator = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == padding) {
            if (i == n - 1) {  // three characters of the group read: 18 bits, two bytes
                // "TWE=" leaves 79236: shifted by 10 it gives 77, 'M', and shifted by 2 its low
                // byte is 97, 'a'. The two lowest bits are dropped.
                out.push_back(static_cast<uint8_t>(accumulator >> 10));
                out.push_back(static_cast<uint8_t>(accumulator >> 2));
                return out;
            }
            if (i == n - 2) {  // two characters read: 12 bits, one byte
                // "TQ==" leaves 19 * 64 + 16 = 1232, and 1232 >> 4 is 77, 'M'.
                out.push_back(static_cast<uint8_t>(accumulator >> 4));
                return out;
            }
            throw Base64Errors::invalidPadding(Components::Base64);
        }
        const uint8_t value = decodeTable[c];
        // A "=" never gets this far, so a misplaced one is reported as bad padding and not as a
        // bad character.
        if (value == notInAlphabet) throw Base64Errors::invalidCharacter(Components::Base64);
        accumulator = (accumulator << 6) | value;
        // The fourth character completes 24 bits; each cast keeps the low 8 bits of its shift.
        if (i % 4 == 3) {
            out.push_back(static_cast<uint8_t>(accumulator >> 16));
            out.push_back(static_cast<uint8_t>(accumulator >> 8));
            out.push_back(static_cast<uint8_t>(accumulator));
            accumulator = 0;
        }
    }
    return out;
}

namespace Base64Errors {

Error make(const std::string& component, const std::string& message) {
    return Error(component, Domains::Base64Errors, 0, message);
}

Error invalidLength(const std::string& component) {
    return make(component, "Invalid base64 length!");
}

Error invalidPadding(const std::string& component) {
    return make(component, "Invalid padding in base64!");
}

Error invalidCharacter(const std::string& component) {
    return make(component, "Invalid character in base64!");
}

}  // namespace Base64Errors

}  // namespace Oktra
