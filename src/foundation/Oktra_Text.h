#pragma once
// Text helpers shared by every layer. Text is bytes: UTF-8 is carried, not interpreted, and
// letters and digits are ASCII only, whatever the process locale.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Oktra {

std::string join(const std::vector<std::string>& parts, std::string_view separator);
// Pieces between delimiters, as lines are read: a final delimiter adds no empty piece.
std::vector<std::string> split(std::string_view text, char delimiter);
int64_t lineCount(std::string_view text);

// ASCII classes on unsigned bytes; bytes 0x80-0xFF are neither letters nor digits.
inline bool isAsciiUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
inline bool isAsciiLower(unsigned char c) {
    return c >= 'a' && c <= 'z';
}
inline bool isAsciiAlpha(unsigned char c) {
    return isAsciiUpper(c) || isAsciiLower(c);
}
inline bool isAsciiDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
inline bool isAsciiAlnum(unsigned char c) {
    return isAsciiAlpha(c) || isAsciiDigit(c);
}
inline bool isAsciiSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool isAsciiHexDigit(unsigned char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string toLower(std::string_view text);
bool endsWith(std::string_view text, std::string_view suffix);
// Mode 1 upper-cases every letter, mode 2 lower-cases it, any other mode keeps it.
std::string snakeCase(std::string_view text, int32_t mode);
// Both throw std::out_of_range when the text is shorter than n.
std::string stripEnds(std::string_view text, uint64_t n);
std::string substringFrom(std::string_view text, uint64_t n);

std::string stringFromBytes(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> bytesFromString(std::string_view text);
std::filesystem::path pathFromUtf8(std::string_view text);

// 8-4-4-4-rest pieces of a hex digest; std::out_of_range below 20 bytes.
std::string uuidTextFromHexDigest(std::string_view hex);

std::string makeDescription(std::string_view first, std::string_view second);
std::string keyValueText(std::string_view key, std::string_view value);
std::string fieldValueText(std::string_view name, std::string_view value);
std::string optionalRepresentation(std::string_view inner);

// Whole numbers (and -0.0, infinities) as fixed with one decimal, others as %g; always ".".
std::string floatRepresentation(float value);
std::string doubleRepresentation(double value);
std::string floatFixedText(float value);
std::string doubleFixedText(double value);

std::string blobAsCSource(std::string_view name, const std::vector<uint8_t>& bytes);

// The standard string-to-int conversion's rules (leading blanks, a sign, digits, rest ignored,
// 32-bit range), throwing its texts "invalid stoi argument" and "stoi argument out of range".
int32_t stoi32(std::string_view text);

// Lower-case hexadecimal digits of the bytes.
std::string hexText(const uint8_t* bytes, size_t size);

}  // namespace Oktra
