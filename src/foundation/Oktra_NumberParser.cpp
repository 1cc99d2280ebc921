/*
 * Turns text into numbers and booleans, and 64-bit numbers into narrower ones, refusing whatever
 * does not fit. Numeric text goes through tryStoll, tryStoull or tryStod, which skip space, take a
 * sign and read at full width; narrower types are range-checked afterwards. The tryParse forms
 * report failure as an empty optional, while the parse forms turn it into an error built at the
 * end of the file. The narrowTo forms start from a number and need only the range check.
 */
#include "Oktra_NumberParser.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "Oktra_Constants.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

// The largest finite float, as a double: the range of parseFloat, tryParseFloat and narrowToFloat.
constexpr double floatMax = static_cast<double>(std::numeric_limits<float>::max());

// Index of the first character that is not white space, or text.size() when there is none, so
// callers test the index before reading a sign.
size_t skipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isAsciiSpace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

// Reads the decimal digits from text[i] on into a magnitude no greater than `limit`.
// Nothing when there is no digit or the digits exceed the limit; later characters are ignored.
std::optional<uint64_t> readMagnitude(std::string_view text, size_t i, uint64_t limit) {
    const size_t start = i;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && isAsciiDigit(static_cast<unsigned char>(text[i])); ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        // The test comes before the multiplication, so magnitude * 10 + digit cannot wrap. With
        // limit 9223372036854775807 and magnitude 922337203685477580, digit 7 gives (limit - 7) /
        // 10 = 922337203685477580 and is taken, while digit 8 gives 922337203685477579 and
        // overflows. limit must be at least 9, or limit - digit could wrap; both callers pass 2^63
        // - 1 or more.
        if (magnitude > (limit - digit) / 10)
            overflow = true;  // magnitude * 10 + digit > limit
        else
            magnitude = magnitude * 10 + digit;
    }
    if (i == start || overflow) return std::nullopt;
    return magnitude;
}

// Tells tryStod to step over the prefix and read hexadecimal, since std::from_chars takes no "0x"
// itself. "0x1" and "0x.8" qualify; "0x", "0xg" and "0x.g" do not and are read in general format,
// which stops after the 0.
bool startsHexFloat(std::string_view rest) {
    if (rest.size() < 3 || rest[0] != '0' || (rest[1] != 'x' && rest[1] != 'X')) return false;
    const auto hexAt = [&](size_t k) {
        return k < rest.size() && isAsciiHexDigit(static_cast<unsigned char>(rest[k]));
    };
    // "0x" without hex digits is the number 0 followed by ignored text, as the C library reads it.
    return hexAt(2) || (rest[2] == '.' && hexAt(3));
}

// Passes an empty value on and drops one outside T: "128" read for int8_t gives nothing, "-128"
// gives -128. The emptiness test must come first, since dereferencing an empty optional is
// undefined.
template <typename T>
std::optional<T> narrowed(std::optional<int64_t> value) {
    if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(*value);
}

template <typename T>
std::optional<T> narrowedUnsigned(std::optional<uint64_t> value) {
    if (!value || *value > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(*value);
}

// Infinities fail as well. The bound leaves no allowance for rounding: 3.4028235e38 as a double
// lies just above the largest float and is refused. Tiny numbers pass, so 1e-50 later becomes
// 0.0f.
bool inFloatRange(double value) {
    return value >= -floatMax && value <= floatMax;
}  // false for NaN

template <typename T>
std::string decimalText(T value) {
    // The longest results, -9223372036854775808 and 18446744073709551615, take 20 characters, so
    // the conversion cannot run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Range check for a number already decoded, so the error quotes it as decimal text: 300 for int8_t
// reads "300 is not in the range of int8_t", then the location.
template <typename T>
T narrowSigned(const std::string& component, const std::string& location, int64_t value, const char* typeName) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw NumberParserErrors::outOfRange(component, location, decimalText(value), typeName);
    return static_cast<T>(value);
}

template <typename T>
T narrowUnsigned(const std::string& component, const std::string& location, uint64_t value, const char* typeName) {
    if (value > std::numeric_limits<T>::max())
        throw NumberParserErrors::outOfRange(component, location, decimalText(value), typeName);
    return static_cast<T>(value);
}

// Two failures stay distinct. Text that is no 64-bit integer, such as "abc" or twenty nines,
// already throws notInteger inside parseInt64; "300" for int8_t parses there and throws outOfRange
// here, quoting the caller's text unchanged.
template <typename T>
T parseSigned(const std::string& component, const std::string& location, std::string_view text, const char* typeName) {
    const int64_t value = parseInt64(component, location, text);
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw NumberParserErrors::outOfRange(component, location, text, typeName);
    return static_cast<T>(value);
}

template <typename T>
T parseUnsigned(const std::string& component, const std::string& location, std::string_view text,
                const char* typeName) {
    const uint64_t value = parseUInt64(component, location, text);
    if (value > std::numeric_limits<T>::max())
        throw NumberParserErrors::outOfRange(component, location, text, typeName);
    return static_cast<T>(value);
}

}  // namespace

std::optional<int64_t> tryStoll(std::string_view text) noexcept {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr uint64_t maxMagnitude = uint64_t{1} << 63;  // |INT64_MIN|
    // The negative side reaches one further: "-9223372036854775808" is accepted,
    // "9223372036854775808" is not. A second sign, as in "+-5", leaves readMagnitude without a
    // digit and gives nothing.
    const auto magnitude = readMagnitude(text, i, negative ? maxMagnitude : maxMagnitude - 1);
    if (!magnitude) return std::nullopt;
    // Negated in unsigned arithmetic so that 2^63 becomes INT64_MIN without overflow.
    return static_cast<int64_t>(negative ? uint64_t{0} - *magnitude : *magnitude);
}

std::optional<uint64_t> tryStoull(std::string_view text) noexcept {
    size_t i = skipSpace(text);
    // The C library would negate modulo 2^64 (" -1" as 18446744073709551615): refused instead.
    if (i < text.size() && text[i] == '-') return std::nullopt;
    if (i < text.size() && text[i] == '+') ++i;
    return readMagnitude(text, i, std::numeric_limits<uint64_t>::max());
}

std::optional<double> tryStod(std::string_view text) noexcept {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // std::from_chars takes no "+" and a "-" of its own; one sign only, as the C library reads it.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return std::nullopt;
    // i is at most text.size(), so substr cannot throw here. An empty rest makes std::from_chars
    // report invalid_argument, which ends as no value.
    const std::string_view rest = text.substr(i);
    double value = 0;
    std::from_chars_result result;
    if (startsHexFloat(rest))
        result = std::from_chars(rest.data() + 2, rest.data() + rest.size(), value, std::chars_format::hex);
    else
        result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (result.ec != std::errc{}) return std::nullopt;  // no number, overflow, or underflow to zero
    // The sign is applied last and also reaches zero, so "-0" gives -0.0.
    return negative ? -value : value;
}

// Compares the whole text: unlike the number forms it skips no space and ignores no tail, so "
// true", "true1" and "True" give nothing.
std::optional<bool> tryParseBool(std::string_view text) noexcept {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// Reading stops at the first non-digit, so "1.9" gives 1 and "0x10" gives 0, here and in the other
// integer forms.
std::optional<int8_t> tryParseInt8(std::string_view text) noexcept {
    return narrowed<int8_t>(tryStoll(text));
}
std::optional<int16_t> tryParseInt16(std::string_view text) noexcept {
    return narrowed<int16_t>(tryStoll(text));
}
std::optional<int32_t> tryParseInt32(std::string_view text) noexcept {
    return narrowed<int32_t>(tryStoll(text));
}
std::optional<int64_t> tryParseInt64(std::string_view text) noexcept {
    return tryStoll(text);
}

std::optional<uint8_t> tryParseUInt8(std::string_view text) noexcept {
    return narrowedUnsigned<uint8_t>(tryStoull(text));
}
std::optional<uint16_t> tryParseUInt16(std::string_view text) noexcept {
    return narrowedUnsigned<uint16_t>(tryStoull(text));
}
std::optional<uint32_t> tryParseUInt32(std::string_view text) noexcept {
    return narrowedUnsigned<uint32_t>(tryStoull(text));
}
std::optional<uint64_t> tryParseUInt64(std::string_view text) noexcept {
    return tryStoull(text);
}

// Reads a double first, so "1e39" is a valid number that the range check then refuses. The check
// must precede the cast, because converting a finite double beyond float's range is undefined.
std::optional<float> tryParseFloat(std::string_view text) noexcept {
    const auto value = tryStod(text);
    if (!value || !inFloatRange(*value)) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<double> tryParseDouble(std::string_view text) noexcept {
    return tryStod(text);
}

int64_t parseInt64(const std::string& component, const std::string& location, std::string_view text) {
    const auto value = tryStoll(text);
    if (!value) throw NumberParserErrors::notInteger(component, location, text);
    return *value;
}

uint64_t parseUInt64(const std::string& component, const std::string& location, std::string_view text) {
    const auto value = tryStoull(text);
    if (!value) throw NumberParserErrors::notUnsignedInteger(component, location, text);
    return *value;
}

double parseDouble(const std::string& component, const std::string& location, std::string_view text) {
    const auto value = tryStod(text);
    if (!value) throw NumberParserErrors::notReal(component, location, text);
    return *value;
}

int8_t parseInt8(const std::string& component, const std::string& location, std::string_view text) {
    return parseSigned<int8_t>(component, location, text, "int8_t");
}
int16_t parseInt16(const std::string& component, const std::string& location, std::string_view text) {
    return parseSigned<int16_t>(component, location, text, "int16_t");
}
int32_t parseInt32(const std::string& component, const std::string& location, std::string_view text) {
    return parseSigned<int32_t>(component, location, text, "int32_t");
}
uint8_t parseUInt8(const std::string& component, const std::string& location, std::string_view text) {
    return parseUnsigned<uint8_t>(component, location, text, "uint8_t");
}
uint16_t parseUInt16(const std::string& component, const std::string& location, std::string_view text) {
    return parseUnsigned<uint16_t>(component, location, text, "uint16_t");
}
uint32_t parseUInt32(const std::string& component, const std::string& location, std::string_view text) {
    return parseUnsigned<uint32_t>(component, location, text, "uint32_t");
}

// Overflow is reported in two ways: "1e400" fails in parseDouble as notReal, while "1e39" passes
// it and fails here as outOfRange, as do "nan" and "inf".
float parseFloat(const std::string& component, const std::string& location, std::string_view text) {
    const double value = parseDouble(component, location, text);
    if (!inFloatRange(value)) throw NumberParserErrors::outOfRange(component, location, text, "float");
    return static_cast<float>(value);
}

int8_t narrowToInt8(const std::string& component, const std::string& location, int64_t value) {
    return narrowSigned<int8_t>(component, location, value, "int8_t");
}
int16_t narrowToInt16(const std::string& component, const std::string& location, int64_t value) {
    return narrowSigned<int16_t>(component, location, value, "int16_t");
}
int32_t narrowToInt32(const std::string& component, const std::string& location, int64_t value) {
    return narrowSigned<int32_t>(component, location, value, "int32_t");
}
uint8_t narrowToUInt8(const std::string& component, const std::string& location, uint64_t value) {
    return narrowUnsigned<uint8_t>(component, location, value, "uint8_t");
}
uint16_t narrowToUInt16(const std::string& component, const std::string& location, uint64_t value) {
    return narrowUnsigned<uint16_t>(component, location, value, "uint16_t");
}
uint32_t narrowToUInt32(const std::string& component, const std::string& location, uint64_t value) {
    return narrowUnsigned<uint32_t>(component, location, value, "uint32_t");
}

float narrowToFloat(const std::string& component, const std::string& location, double value) {
    if (!inFloatRange(value)) throw NumberParserErrors::outOfRange(component, location, formatDoubleF(value), "float");
    return static_cast<float>(value);
}

std::string formatDoubleF(double value) {
    char buffer[400];  // the largest double has 309 integer digits
    // Sign, 309 digits, point and six decimals make 317 characters at most, so result.ec needs no
    // test. Unlike printf, std::to_chars does not consult the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

namespace NumberParserErrors {

namespace {

// Joins the quoted text, the reason and the location: "abc", " is not in a integer" and "X" become
// "abc is not in a integer [X].". The space after the text comes from what, so callers must supply
// it. component goes into the Error but not into the message.
Error make(const std::string& component, const std::string& location, int64_t code, std::string_view text,
           std::string_view what) {
    std::string message(text);
    message += what;
    message += " [";
    message += location;
    message += "].";
    return Error(component, Domains::NumberParserErrors, code, std::move(message));
}

}  // namespace

Error notUnsignedInteger(const std::string& component, const std::string& location, std::string_view text) {
    return make(component, location, 0, text, " is not in a unsigned integer");
}

Error notInteger(const std::string& component, const std::string& location, std::string_view text) {
    return make(component, location, 1, text, " is not in a integer");
}

Error notReal(const std::string& component, const std::string& location, std::string_view text) {
    return make(component, location, 2, text, " is not in a real");
}

// The temporary string passed as what lives until make returns, and make copies it into the
// message, so the string_view does not dangle.
Error outOfRange(const std::string& component, const std::string& location, std::string_view text,
                 const std::string& typeName) {
    return make(component, location, 10, text, " is not in the range of " + typeName);
}

}  // namespace NumberParserErrors

}  // namespace Oktra
