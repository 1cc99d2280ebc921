#pragma once
// Decimal numbers from text (KTL default values, blob layout texts, the Python try_parse
// methods) and checks that a 64-bit number fits a narrower field (the JSON value decoder).
//
// The conversions follow the C library's strtoll/strtoull/strtod in the "C" locale, whatever
// the process locale: leading white space is skipped, one sign is accepted, the text after the
// number is ignored. They never allocate, and the optional forms never throw.
// Unsigned conversions refuse a minus sign, also after leading white space.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Oktra_Error.h"

namespace Oktra {

std::optional<int64_t> tryStoll(std::string_view text) noexcept;
std::optional<uint64_t> tryStoull(std::string_view text) noexcept;
// Also the forms "inf", "infinity", "nan", "nan(...)" in any case and hexadecimal "0x1.8p3".
// Nothing when the value overflows, or when a non-zero number rounds to zero.
std::optional<double> tryStod(std::string_view text) noexcept;

// Exactly "true" or "false".
std::optional<bool> tryParseBool(std::string_view text) noexcept;
std::optional<int8_t> tryParseInt8(std::string_view text) noexcept;
std::optional<int16_t> tryParseInt16(std::string_view text) noexcept;
std::optional<int32_t> tryParseInt32(std::string_view text) noexcept;
std::optional<int64_t> tryParseInt64(std::string_view text) noexcept;
std::optional<uint8_t> tryParseUInt8(std::string_view text) noexcept;
std::optional<uint16_t> tryParseUInt16(std::string_view text) noexcept;
std::optional<uint32_t> tryParseUInt32(std::string_view text) noexcept;
std::optional<uint64_t> tryParseUInt64(std::string_view text) noexcept;
// Nothing outside the finite single-precision range, so also for NaN and the infinities.
std::optional<float> tryParseFloat(std::string_view text) noexcept;
std::optional<double> tryParseDouble(std::string_view text) noexcept;

// Throw NumberParserErrors with the caller's component and location.
int8_t parseInt8(const std::string& component, const std::string& location, std::string_view text);
int16_t parseInt16(const std::string& component, const std::string& location, std::string_view text);
int32_t parseInt32(const std::string& component, const std::string& location, std::string_view text);
int64_t parseInt64(const std::string& component, const std::string& location, std::string_view text);
uint8_t parseUInt8(const std::string& component, const std::string& location, std::string_view text);
uint16_t parseUInt16(const std::string& component, const std::string& location, std::string_view text);
uint32_t parseUInt32(const std::string& component, const std::string& location, std::string_view text);
uint64_t parseUInt64(const std::string& component, const std::string& location, std::string_view text);
float parseFloat(const std::string& component, const std::string& location, std::string_view text);
double parseDouble(const std::string& component, const std::string& location, std::string_view text);

// The value converted, or NumberParserErrors::outOfRange naming the value and the type.
int8_t narrowToInt8(const std::string& component, const std::string& location, int64_t value);
int16_t narrowToInt16(const std::string& component, const std::string& location, int64_t value);
int32_t narrowToInt32(const std::string& component, const std::string& location, int64_t value);
uint8_t narrowToUInt8(const std::string& component, const std::string& location, uint64_t value);
uint16_t narrowToUInt16(const std::string& component, const std::string& location, uint64_t value);
uint32_t narrowToUInt32(const std::string& component, const std::string& location, uint64_t value);
// NaN and values beyond the largest finite float fail.
float narrowToFloat(const std::string& component, const std::string& location, double value);

// What printf's "%f" writes: six decimals, no exponent, always "." ("1.500000", "-0.000000").
std::string formatDoubleF(double value);

namespace NumberParserErrors {
Error notUnsignedInteger(const std::string& component, const std::string& location, std::string_view text);
Error notInteger(const std::string& component, const std::string& location, std::string_view text);
Error notReal(const std::string& component, const std::string& location, std::string_view text);
Error outOfRange(const std::string& component, const std::string& location, std::string_view text,
                 const std::string& typeName);
}  // namespace NumberParserErrors

}  // namespace Oktra
