#pragma once
// Half-precision storage (IEEE 754 binary16: 1 sign bit, 5 exponent bits biased by 15, 10
// mantissa bits), as held by blob components of the data type "half".
//
// The narrowing is deliberately simple and fixed, since stored patterns depend on it: the 13
// dropped mantissa bits are truncated, magnitudes below 2^-14 become a signed zero (no
// subnormal is produced), finite magnitudes of 65536 and more saturate at 65504, and a NaN
// stays a NaN.

#include <cstdint>

namespace Oktra {

uint16_t float16FromFloat(float value) noexcept;

// Exact: every pattern, subnormals included, has its true value; 31 as exponent gives an
// infinity or a NaN.
float floatFromFloat16(uint16_t pattern) noexcept;

}  // namespace Oktra
