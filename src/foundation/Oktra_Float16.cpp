#include "Oktra_Float16.h"

#include <bit>
#include <cmath>

namespace Oktra {

uint16_t float16FromFloat(float value) noexcept {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const auto sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    const uint32_t exponent = (bits >> 23) & 0xFFu;
    const uint32_t mantissa = bits & 0x7FFFFFu;
    if (exponent == 255) {
        // Infinity, or a NaN keeping the top ten bits of its payload; a NaN whose payload lies
        // only in the dropped bits stays a (quiet) NaN rather than turning into an infinity.
        uint32_t payload = mantissa >> 13;
        if (mantissa != 0 && payload == 0) payload = 0x200u;
        return static_cast<uint16_t>(sign | 0x7C00u | payload);
    }
    if (exponent > 142) return static_cast<uint16_t>(sign | 0x7BFFu);
    if (exponent < 113) return sign;
    return static_cast<uint16_t>(sign | ((exponent - 112) << 10) | (mantissa >> 13));
}

float floatFromFloat16(uint16_t pattern) noexcept {
    const bool negative = (pattern & 0x8000u) != 0;
    const uint32_t exponent = (pattern >> 10) & 0x1Fu;
    const uint32_t mantissa = pattern & 0x3FFu;
    if (exponent == 0) {
        // Zero or subnormal: mantissa * 2^-24, exact in single precision.
        const float magnitude = std::ldexp(static_cast<float>(mantissa), -24);
        return negative ? -magnitude : magnitude;
    }
    const uint32_t sign = negative ? 0x80000000u : 0u;
    if (exponent == 31) return std::bit_cast<float>(sign | 0x7F800000u | (mantissa << 13));
    return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (mantissa << 13));
}

}  // namespace Oktra
