/*
 * Checks the conversion between 32-bit floats and 16-bit half-precision patterns in both
 * directions. Narrowing is compared with a table of hand-picked values, widening with exact
 * values. The round trip then joins the two over the patterns that must survive unchanged.
 * Together they pin the rules: extra bits are cut off, large finite values stop at the largest
 * finite half, and tiny ones become signed zero.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "Oktra_Float16.h"

namespace Oktra {
namespace {

struct Narrowing {
    float value;
    uint16_t pattern;
};

TEST(Float16, FromFloat) {
    const float inf = std::numeric_limits<float>::infinity();
    // 65520 would round to infinity under round-to-nearest, yet 0x7BFF is expected. 1 + 1.9 *
    // 2^-10 gives 0x3C01, not 0x3C02, because the fraction is truncated.
    const Narrowing cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {-0.0f, 0x8000},
        {0.1f, 0x2E66},
        {65504.0f, 0x7BFF},
        {65519.0f, 0x7BFF},
        {65520.0f, 0x7BFF},
        {1e10f, 0x7BFF},
        {-1e38f, 0xFBFF},
        {inf, 0x7C00},
        {-inf, 0xFC00},
        {1e-5f, 0x0000},
        {-1e-5f, 0x8000},
        {0x1p-14f, 0x0400},
        {1.0f + 1.9f * 0x1p-10f, 0x3C01},
        {std::numeric_limits<float>::quiet_NaN(), 0x7E00},
        {std::numeric_limits<float>::denorm_min(), 0x0000},
    };
    for (const Narrowing& c : cases) EXPECT_EQ(float16FromFloat(c.value), c.pattern) << c.value;
}

TEST(Float16, NaNNeverBecomesInfinity) {
    // Payload only in the 13 bits that narrowing drops.
    const float nan = std::bit_cast<float>(0x7F800001u);
    // Shifting the payload 1 right by 13 leaves 0, which with a full exponent would read as
    // infinity.
    const uint16_t pattern = float16FromFloat(nan);
    EXPECT_EQ(pattern & 0x7C00, 0x7C00);
    EXPECT_NE(pattern & 0x03FF, 0);
    EXPECT_TRUE(std::isnan(floatFromFloat16(pattern)));
}

TEST(Float16, ToFloat) {
    EXPECT_EQ(floatFromFloat16(0x3C00), 1.0f);
    EXPECT_EQ(floatFromFloat16(0x7BFF), 65504.0f);
    EXPECT_EQ(floatFromFloat16(0x0400), 0x1p-14f);
    EXPECT_TRUE(std::isinf(floatFromFloat16(0x7C00)));
    EXPECT_TRUE(std::isnan(floatFromFloat16(0x7E00)));
    EXPECT_TRUE(std::signbit(floatFromFloat16(0x8000)));
    // -0.0f equals 0.0f, so the sign needs the signbit check above.
    EXPECT_EQ(floatFromFloat16(0x8000), 0.0f);
    // Subnormal patterns keep their value, m * 2^-24.
    EXPECT_EQ(floatFromFloat16(0x0001), 0x1p-24f);
    EXPECT_EQ(floatFromFloat16(0x03FF), 1023 * 0x1p-24f);
    EXPECT_EQ(floatFromFloat16(0x8001), -0x1p-24f);
}

TEST(Float16, NormalPatternsRoundTrip) {
    // The counter is wider than the pattern because a uint16_t would wrap at 0xFFFF and the loop
    // would not end.
    for (uint32_t p = 0; p <= 0xFFFF; ++p) {
        const auto pattern = static_cast<uint16_t>(p);
        const uint32_t exponent = (pattern >> 10) & 0x1F;
        if (exponent == 0 && (pattern & 0x3FF) != 0) continue;  // subnormals narrow to zero
        if (exponent == 31) continue;
        EXPECT_EQ(float16FromFloat(floatFromFloat16(pattern)), pattern) << p;
    }
}

}  // namespace
}  // namespace Oktra
