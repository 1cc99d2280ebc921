/*
 * Builds, cuts and formats byte strings without keeping any state between calls. Most helpers
 * stand alone, but line counting rests on the splitting rule, and the floating-point texts share
 * one formatter that ignores the locale. Cuts that would start past the end are refused with a
 * fixed exception text before any substring is taken.
 */
#include "Oktra_Text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "Oktra_HexDigits.h"

namespace Oktra {

// Empty parts keep their separators. Splitting does not always undo this: "a" and "" join to "a,",
// which splits into "a" alone.
std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::vector<std::string> split(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // A delimiter at the very end moves start to the text's size and ends the loop, so "a,,b,"
    // gives "a", "" and "b". Empty text gives no pieces.
    while (start < text.size()) {
        const size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Both "a\nb" and "a\nb\n" count as 2, and empty text as 0.
int64_t lineCount(std::string_view text) {
    return static_cast<int64_t>(split(text, '\n').size());
}

std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (isAsciiUpper(static_cast<unsigned char>(c))) c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return suffix.size() <= text.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Puts an underscore before a capital or digit that follows a lower-case letter, or that starts a
// new word after a run of capitals. With mode 2, "HTTPServer2" becomes "http_server_2": S is
// followed by e, and 2 follows r. Neighbours are read from the input, so case changes in the
// output do not affect the breaks.
std::string snakeCase(std::string_view text, int32_t mode) {
    const size_t n = text.size();
    std::string out;
    out.reserve(n + n / 2);
    for (size_t k = 0; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (isAsciiUpper(c) || isAsciiDigit(c)) {
            if (k > 0 && text[k - 1] != '_') {
                const bool afterLower = isAsciiLower(static_cast<unsigned char>(text[k - 1]));
                // The last byte of the text does not count as a following lower-case letter.
                const bool beforeLower = k + 1 < n - 1 && isAsciiLower(static_cast<unsigned char>(text[k + 1]));
                if (afterLower || beforeLower) out += '_';
            }
        }
        char o = static_cast<char>(c);
        if (mode == 1 && isAsciiLower(c)) o = static_cast<char>(c - 'a' + 'A');
        if (mode == 2 && isAsciiUpper(c)) o = static_cast<char>(c - 'A' + 'a');
        out += o;
    }
    return out;
}

std::string stripEnds(std::string_view text, uint64_t n) {
    if (text.size() < n) throw std::out_of_range("invalid string position");
    // When the two cuts would overlap, only the front one is made: "abc" with n = 2 gives "c". The
    // check above bounds n by the text's size before it is doubled.
    if (text.size() < 2 * n) return std::string(text.substr(n));
    return std::string(text.substr(n, text.size() - 2 * n));
}

std::string substringFrom(std::string_view text, uint64_t n) {
    if (n > text.size()) throw std::out_of_range("invalid string position");
    return std::string(text.substr(n));
}

std::string stringFromBytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> bytesFromString(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::filesystem::path pathFromUtf8(std::string_view text) {
    // Linux paths are bytes; the text is taken as it is.
    return std::filesystem::path(std::string(text));
}

std::string uuidTextFromHexDigest(std::string_view hex) {
    // Only the length is checked, not the digits. Exactly 20 bytes leave the last piece empty, so
    // the result ends in a hyphen; 32 bytes give the usual 36.
    if (hex.size() < 20) throw std::out_of_range("invalid string position");
    std::string out;
    out.reserve(hex.size() + 4);
    out.append(hex.substr(0, 8)).append("-").append(hex.substr(8, 4)).append("-").append(hex.substr(12, 4));
    out.append("-").append(hex.substr(16, 4)).append("-").append(hex.substr(20));
    return out;
}

std::string makeDescription(std::string_view first, std::string_view second) {
    std::string out(first);
    out += ':';
    out += second;
    return out;
}

std::string keyValueText(std::string_view key, std::string_view value) {
    std::string out(key);
    out += ": ";
    out += value;
    return out;
}

std::string fieldValueText(std::string_view name, std::string_view value) {
    std::string out(name);
    out += '=';
    out += value;
    return out;
}

std::string optionalRepresentation(std::string_view inner) {
    std::string out = "Optional(";
    out += inner;
    out += ')';
    return out;
}

namespace {

std::string toCharsText(double value, std::chars_format format, int precision) {
    char buffer[400];  // fixed notation of the largest double needs 309 digits plus decimals
    // The conversion result is not tested, so the buffer must fit every caller. The longest case,
    // 15 decimals, takes a sign, 309 digits, a point and 15 more: 326 bytes. Recheck the size
    // before raising a precision.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string doubleRepresentation(double value) {
    // Thus 3 gives "3.0", while 0.1 gives "0.1" and 1234567.5 gives "1.23457e+06". Infinity equals
    // its own truncation and takes the fixed branch, which prints "inf".
    if (!std::isnan(value) && value == std::trunc(value)) return toCharsText(value, std::chars_format::fixed, 1);
    return toCharsText(value, std::chars_format::general, 6);
}

std::string floatRepresentation(float value) {
    // Six significant digits hide the widening error: 0.1f still prints as "0.1".
    return doubleRepresentation(static_cast<double>(value));
}

std::string floatFixedText(float value) {
    return toCharsText(static_cast<double>(value), std::chars_format::fixed, 6);
}

std::string doubleFixedText(double value) {
    return toCharsText(value, std::chars_format::fixed, 15);
}

// The name is inserted unchanged, so it must suit a C identifier. Rows hold 12 bytes, and the last
// byte gets no comma.
std::string blobAsCSource(std::string_view name, const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "static unsigned char const ";
    out += name;
    out += "_data[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 12 == 0) out += '\n';
        out += " 0x";
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
        if (i + 1 < bytes.size()) out += ',';
    }
    out += "\n};\n";
    return out;
}

int32_t stoi32(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isAsciiSpace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    int64_t magnitude = 0;
    bool overflow = false;
    while (i < text.size() && isAsciiDigit(static_cast<unsigned char>(text[i]))) {
        if (!overflow) {
            magnitude = magnitude * 10 + (text[i] - '0');
            // Stops accumulating once past 2^31, so a long run of digits cannot overflow the
            // 64-bit value. Exactly 2^31 is let through because "-2147483648" is valid; the final
            // range check rejects it when positive.
            if (magnitude > int64_t{1} << 31) overflow = true;
        }
        ++i;
    }
    // Reached by empty text, a lone sign, or a blank after the sign, whereas "12ab" gives 12.
    if (i == digitsStart) throw std::invalid_argument("invalid stoi argument");
    const int64_t value = negative ? -magnitude : magnitude;
    if (overflow || value > INT32_MAX || value < INT32_MIN) throw std::out_of_range("stoi argument out of range");
    return static_cast<int32_t>(value);
}

std::string hexText(const uint8_t* bytes, size_t size) {
    std::string out(size * 2, '0');
    encodeHexBytes(bytes, size, out.data());
    return out;
}

}  // namespace Oktra
