/*
 * Pins down how text becomes a number and how a number is narrowed or printed. The same inputs go
 * through functions that return an empty optional on refusal and through throwing ones, whose
 * errors are caught by errorOf and compared field by field in expectError. Fixed tables cover the
 * edges of each type, random texts are compared with the C library, and the last test repeats key
 * cases under a locale with a decimal comma. The C library is a valid reference only while the
 * numeric locale is "C".
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "Oktra_Constants.h"
#include "Oktra_NumberParser.h"
#include "support/CommaLocale.h"

using namespace Oktra;

namespace {

// Both strings are handed to the throwing calls: the component comes back as a field of the error,
// the location inside the square brackets of its message. They have static storage, so the lambdas
// below can use them without a capture.
const std::string component = "Oktra.BlobLayout";
const std::string location = "Oktra::BlobLayout::parse";

// The error that `call` throws, or a failure when it throws none.
template <typename F>
std::optional<Error> errorOf(F&& call) {
    try {
        call();
    } catch (const Error& e) {
        // The error is returned as a copy because the caught object ends with the handler. An
        // exception of another type is not caught here and fails the test through the framework.
        return e;
    }
    ADD_FAILURE() << "no error";
    return std::nullopt;
}

// ASSERT_TRUE leaves only this helper, which keeps an empty optional from being dereferenced; the
// calling test goes on with its next case.
void expectError(const std::optional<Error>& e, int64_t code, const std::string& message) {
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), code);
    EXPECT_EQ(e->message(), message);
    EXPECT_EQ(e->domain(), "NumberParserErrors");
    EXPECT_EQ(e->component(), component);
}

}  // namespace

TEST(NumberParser, SignedIntegers) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    // White space and one sign may lead, then decimal digits are read up to the first other
    // character, so "0x10" gives 0 and "1e3" gives 1. At least one digit is required, and a value
    // past either limit is refused, not clamped.
    const Case cases[] = {
        {"42", 42},
        {" 42abc", 42},
        {"\t\n\v\f\r 7", 7},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"0x10", 0},
        {"1e3", 1},
        {"1.9", 1},
        {"\xC2\xA0"
         "1",
         std::nullopt},  // a non-ASCII blank is no white space
    };
    for (const Case& c : cases) {
        // Both names must give the same answer for each row, so a change to one of them has to be
        // made to the other as well.
        EXPECT_EQ(tryStoll(c.text), c.value) << c.text;
        EXPECT_EQ(tryParseInt64(c.text), c.value) << c.text;
    }
    // The text is bytes: what follows an embedded NUL is ignored like any other trailing text.
    EXPECT_EQ(tryStoll(std::string_view("12\0"
                                        "3",
                                        4)),
              12);
    EXPECT_EQ(tryStoll(std::string_view("123", 2)), 12);  // not read past the view
}

TEST(NumberParser, UnsignedIntegers) {
    struct Case {
        const char* text;
        std::optional<uint64_t> value;
    };
    // A minus sign is refused even for zero. strtoull would accept "-1" and wrap it to
    // 18446744073709551615, which must not happen here.
    const Case cases[] = {
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"+7", 7},
        {" +7", 7},
        {"0", 0},
        {"-1", std::nullopt},
        {" -1", std::nullopt},
        {"\t-0", std::nullopt},
        {"-0", std::nullopt},
        {"", std::nullopt},
        {"x1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tryStoull(c.text), c.value) << c.text;
        EXPECT_EQ(tryParseUInt64(c.text), c.value) << c.text;
    }
}

TEST(NumberParser, NarrowTypesKeepTheirRanges) {
    EXPECT_EQ(tryParseInt32(" 42abc"), 42);
    EXPECT_EQ(tryParseInt32("abc"), std::nullopt);
    EXPECT_EQ(tryParseInt32("2147483647"), INT32_MAX);
    // One past the limit still fits in 64 bits, so the refusal has to come from the range of the
    // narrow type, not from reading the digits.
    EXPECT_EQ(tryParseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(tryParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(tryParseInt32("-2147483649"), std::nullopt);
    EXPECT_EQ(tryParseInt16("32767"), 32767);
    EXPECT_EQ(tryParseInt16("-32769"), std::nullopt);
    EXPECT_EQ(tryParseInt8("-128"), -128);
    EXPECT_EQ(tryParseInt8("128"), std::nullopt);
    EXPECT_EQ(tryParseUInt8("+7"), 7);
    EXPECT_EQ(tryParseUInt8("255"), 255);
    EXPECT_EQ(tryParseUInt8("256"), std::nullopt);
    EXPECT_EQ(tryParseUInt16("65536"), std::nullopt);
    EXPECT_EQ(tryParseUInt32("4294967295"), UINT32_MAX);
    EXPECT_EQ(tryParseUInt32("4294967296"), std::nullopt);
    EXPECT_EQ(tryParseUInt32(" -1"), std::nullopt);
}

TEST(NumberParser, Booleans) {
    EXPECT_EQ(tryParseBool("true"), true);
    EXPECT_EQ(tryParseBool("false"), false);
    // Unlike numbers, booleans must match the whole text exactly: no blanks, other case, digits or
    // trailing characters.
    for (const char* text : {"True", " true", "true ", "1", "0", "", "fals", "falsey"})
        EXPECT_EQ(tryParseBool(text), std::nullopt) << text;
}

TEST(NumberParser, Reals) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // As with integers, the longest valid prefix counts. An exponent without digits is left over,
    // so "1e+" gives 1, and "0x" without hex digits gives the 0 before the x. In "0x1.8p1" the
    // mantissa is 1.5 and the exponent a power of two, hence 3. Overflow ("1e400") and underflow
    // to zero ("1e-400") are both refused.
    const Case cases[] = {
        {"1.5", 1.5},
        {" -1.5e3x", -1500},
        {"+.5", 0.5},
        {"1.", 1},
        {"1e", 1},
        {"1e+", 1},
        {"1,5", 1},
        {"0x1.8p1", 3},
        {"-0X10", -16},
        {"0x.8", 0.5},
        {"0x", 0},
        {"0xg", 0},
        {"inf", inf},
        {"-Infinity", -inf},
        {"INFx", inf},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e-400", std::nullopt},
        {"1e-310", 1e-310},  // a representable subnormal is a number, not a range error
        {"0e999999", 0},
        {"0.1", 0.1},
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"in", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tryStod(c.text), c.value) << c.text;
        EXPECT_EQ(tryParseDouble(c.text), c.value) << c.text;
    }
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(*tryStod("-0")));
    // NaN is unequal to itself and can't go in the table above. An unclosed bracket, as in "
    // nan(", is just trailing text.
    for (const char* text : {"nan", "NaN", "-nan", "nan(123)", " nan("}) {
        const auto value = tryStod(text);
        ASSERT_TRUE(value) << text;
        EXPECT_TRUE(std::isnan(*value)) << text;
    }
}

TEST(NumberParser, Floats) {
    EXPECT_EQ(tryParseFloat("1.5"), 1.5f);
    EXPECT_EQ(tryParseFloat("0.1"), 0.1f);  // rounded once more, from the double
    // This is the largest float written with the digits of a double, so it must be accepted as an
    // inclusive bound.
    EXPECT_EQ(tryParseFloat("3.4028234663852886e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(tryParseFloat("-3.4028234663852886e38"), -std::numeric_limits<float>::max());
    // Infinity and NaN are valid doubles for tryStod but are refused for float, as is a finite
    // value beyond the largest float.
    for (const char* text : {"nan", "inf", "-inf", "1e39", "3.4028236e38", "x"})
        EXPECT_EQ(tryParseFloat(text), std::nullopt) << text;
}

TEST(NumberParser, ThrowingParsers) {
    EXPECT_EQ(parseInt8(component, location, "-128"), -128);
    EXPECT_EQ(parseUInt16(component, location, " 65535"), 65535);
    EXPECT_EQ(parseDouble(component, location, "2.5"), 2.5);
    EXPECT_EQ(parseFloat(component, location, "2.5"), 2.5f);
    EXPECT_EQ(parseUInt64(component, location, "18446744073709551615"), UINT64_MAX);

    // The call is stored, not run, so that it throws inside errorOf and not while the table is
    // being built.
    struct Case {
        std::function<void()> call;
        int64_t code;
        const char* message;
    };
    // The code tells which stage failed. Codes 0, 1 and 2 mean the text can't be read as an
    // unsigned, signed or real number; 10 means it was read but doesn't fit the narrower type. So
    // for parseUInt8 "300" gives 10, while "18446744073709551616" already exceeds 64 bits and
    // gives 0. The message quotes the text unchanged, blanks included.
    const Case cases[] = {
        {[] { parseUInt8(component, location, "300"); }, 10,
         "300 is not in the range of uint8_t [Oktra::BlobLayout::parse]."},
        {[] { parseInt8(component, location, "-129"); }, 10,
         "-129 is not in the range of int8_t [Oktra::BlobLayout::parse]."},
        {[] { parseInt16(component, location, "40000"); }, 10,
         "40000 is not in the range of int16_t [Oktra::BlobLayout::parse]."},
        {[] { parseInt32(component, location, " 2147483648 "); }, 10,
         " 2147483648  is not in the range of int32_t [Oktra::BlobLayout::parse]."},
        {[] { parseUInt16(component, location, "65536"); }, 10,
         "65536 is not in the range of uint16_t [Oktra::BlobLayout::parse]."},
        {[] { parseUInt32(component, location, "4294967296"); }, 10,
         "4294967296 is not in the range of uint32_t [Oktra::BlobLayout::parse]."},
        {[] { parseFloat(component, location, "1e39"); }, 10,
         "1e39 is not in the range of float [Oktra::BlobLayout::parse]."},
        {[] { parseFloat(component, location, "nan"); }, 10,
         "nan is not in the range of float [Oktra::BlobLayout::parse]."},
        {[] { parseUInt32(component, location, "-1"); }, 0,
         "-1 is not in a unsigned integer [Oktra::BlobLayout::parse]."},
        {[] { parseUInt64(component, location, " -1"); }, 0,
         " -1 is not in a unsigned integer [Oktra::BlobLayout::parse]."},
        {[] { parseUInt8(component, location, "18446744073709551616"); }, 0,
         "18446744073709551616 is not in a unsigned integer [Oktra::BlobLayout::parse]."},
        {[] { parseInt64(component, location, "x"); }, 1, "x is not in a integer [Oktra::BlobLayout::parse]."},
        {[] { parseInt8(component, location, "9223372036854775808"); }, 1,
         "9223372036854775808 is not in a integer [Oktra::BlobLayout::parse]."},
        {[] { parseDouble(component, location, ""); }, 2, " is not in a real [Oktra::BlobLayout::parse]."},
        {[] { parseFloat(component, location, "1e400"); }, 2, "1e400 is not in a real [Oktra::BlobLayout::parse]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        expectError(errorOf(c.call), c.code, c.message);
    }
}

TEST(NumberParser, NarrowingChecks) {
    EXPECT_EQ(narrowToInt8(component, location, -128), -128);
    EXPECT_EQ(narrowToInt16(component, location, 32767), 32767);
    EXPECT_EQ(narrowToInt32(component, location, INT32_MIN), INT32_MIN);
    EXPECT_EQ(narrowToUInt8(component, location, 255), 255);
    EXPECT_EQ(narrowToUInt16(component, location, 65535), 65535);
    EXPECT_EQ(narrowToUInt32(component, location, UINT32_MAX), UINT32_MAX);
    // Only the range is checked: 0.1 loses precision on its way to float and is still accepted.
    EXPECT_EQ(narrowToFloat(component, location, 0.1), 0.1f);
    const float floatMax = std::numeric_limits<float>::max();
    EXPECT_EQ(narrowToFloat(component, location, -static_cast<double>(floatMax)), -floatMax);

    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Here the message is built from the number, not from a text. Reals appear with six decimals,
    // and as 1e39 has no exact double, the digits of its nearest neighbour are printed. The shifts
    // start from 64-bit ones because shifting an int that far would overflow it.
    const Case cases[] = {
        {[] { narrowToUInt16(component, location, 70000); },
         "70000 is not in the range of uint16_t [Oktra::BlobLayout::parse]."},
        {[] { narrowToUInt8(component, location, UINT64_MAX); },
         "18446744073709551615 is not in the range of uint8_t [Oktra::BlobLayout::parse]."},
        {[] { narrowToUInt32(component, location, uint64_t{1} << 32); },
         "4294967296 is not in the range of uint32_t [Oktra::BlobLayout::parse]."},
        {[] { narrowToInt8(component, location, -129); },
         "-129 is not in the range of int8_t [Oktra::BlobLayout::parse]."},
        {[] { narrowToInt16(component, location, INT64_MIN); },
         "-9223372036854775808 is not in the range of int16_t [Oktra::BlobLayout::parse]."},
        {[] { narrowToInt32(component, location, int64_t{1} << 31); },
         "2147483648 is not in the range of int32_t [Oktra::BlobLayout::parse]."},
        {[] { narrowToFloat(component, location, 1e39); },
         "999999999999999939709166371603178586112.000000 is not in the range of float [Oktra::BlobLayout::parse]."},
        {[] { narrowToFloat(component, location, 3.4028235e38); },  // would round to the largest float
         "340282349999999991754788743781432688640.000000 is not in the range of float [Oktra::BlobLayout::parse]."},
        {[] { narrowToFloat(component, location, -std::numeric_limits<double>::infinity()); },
         "-inf is not in the range of float [Oktra::BlobLayout::parse]."},
        {[] { narrowToFloat(component, location, std::numeric_limits<double>::quiet_NaN()); },
         "nan is not in the range of float [Oktra::BlobLayout::parse]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        expectError(errorOf(c.call), 10, c.message);
    }
}

TEST(NumberParser, FormatDoubleF) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding works on the stored binary value, not on the digits in the source: 0.0000005 is
    // stored slightly below the halfway point and gives "0.000000", 0.0000015 slightly above it
    // and gives "0.000002". Negative zero keeps its sign.
    const Case cases[] = {
        {1.5, "1.500000"},
        {-0.0, "-0.000000"},
        {0.0000005, "0.000000"},
        {0.0000015, "0.000002"},
        {123456789.125, "123456789.125000"},
        {1e20, "100000000000000000000.000000"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDoubleF(c.value), c.text) << c.text;
    // The largest double has 309 digits before the point; the point and six decimals add 7, so 316
    // characters must fit without truncation.
    EXPECT_EQ(formatDoubleF(std::numeric_limits<double>::max()).size(), 309u + 7u);
    char buffer[400];
    for (double value : {0.1, 2.675, 1e-7, 5e-7, 1234.5678, -9.999999e5}) {
        std::snprintf(buffer, sizeof buffer, "%f", value);
        EXPECT_EQ(formatDoubleF(value), buffer);
    }
}

// The C library's conversions in the "C" locale are the reference. Two differences are chosen:
// an unsigned text with "-" after white space is refused, and subnormal results are numbers.
TEST(NumberParser, AgreesWithTheCLibrary) {
    // A null locale name only queries the setting. strtod takes its decimal point from the locale,
    // so with another one the reference itself would differ.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // The fixed seed produces the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    // These characters can form blanks, signs, exponents, hex numbers, "inf" and "nan(...)", so
    // short random texts often come close to valid syntax.
    const std::string alphabet = " \t+-0123456789.eExXpPabfinINaty(),";
    for (int round = 0; round < 100000; ++round) {
        std::string text;
        const size_t length = random() % 12;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // Every third text starts with a full 64-bit integer, because random characters alone
        // would seldom reach the limits; digits that follow it can push the value out of range.
        if (round % 3 == 0) text = std::to_string(static_cast<int64_t>(random())) + text;
        SCOPED_TRACE(text);
        char* end = nullptr;

        // The C functions set errno on a range error but don't clear it on success, so it is reset
        // before each conversion.
        errno = 0;
        const long long ll = std::strtoll(text.c_str(), &end, 10);
        // An end pointer still at the start means nothing was converted; ERANGE means the result
        // was clamped. Both must be an empty optional here.
        const std::optional<int64_t> expectedLl =
            (end == text.c_str() || errno == ERANGE) ? std::nullopt : std::optional<int64_t>(ll);
        ASSERT_EQ(tryStoll(text), expectedLl);

        errno = 0;
        const unsigned long long ull = std::strtoull(text.c_str(), &end, 10);
        std::optional<uint64_t> expectedUll =
            (end == text.c_str() || errno == ERANGE) ? std::nullopt : std::optional<uint64_t>(ull);
        // Blank and tab are the only white space in the alphabet, so searching for these two finds
        // the place where a sign could stand.
        const size_t firstNonSpace = text.find_first_not_of(" \t");
        if (firstNonSpace != std::string::npos && text[firstNonSpace] == '-') expectedUll = std::nullopt;
        ASSERT_EQ(tryStoull(text), expectedUll);

        errno = 0;
        const double d = std::strtod(text.c_str(), &end);
        // The C library may report ERANGE for a subnormal result although the value is usable.
        // Zero is left out, so an underflow to zero still counts as refused.
        const bool subnormal = d != 0 && std::fpclassify(d) == FP_SUBNORMAL;
        const std::optional<double> mine = tryStod(text);
        if (end == text.c_str() || (errno == ERANGE && !subnormal)) {
            ASSERT_EQ(mine, std::nullopt);
        } else {
            ASSERT_TRUE(mine);
            if (std::isnan(d)) {
                ASSERT_TRUE(std::isnan(*mine));
            } else {
                // Exact equality is intended: both sides must round to the same double. The sign
                // is compared separately because this check can't tell -0.0 from 0.0.
                ASSERT_EQ(*mine, d);
                ASSERT_EQ(std::signbit(*mine), std::signbit(d));
            }
        }
    }
}

TEST(NumberParser, IndependentOfTheProcessLocale) {
    // The object has to stay in scope for the whole test, since the checks below run under the
    // locale it stands for.
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma";
    // A comma locale makes strtod stop at the point, giving 1.0. Without this proof the checks
    // below could pass under "C" and show nothing.
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0);  // the locale really is in force

    EXPECT_EQ(tryStod("1.5"), 1.5);
    // A parser that followed the locale would read 1.5 here; the comma must remain trailing text.
    EXPECT_EQ(tryStod("1,5"), 1.0);
    EXPECT_EQ(tryParseFloat("-2.25e1"), -22.5f);
    EXPECT_EQ(tryParseInt32(" 42abc"), 42);
    EXPECT_EQ(tryParseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(tryParseUInt64(" -1"), std::nullopt);
    EXPECT_EQ(tryParseUInt64("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(formatDoubleF(1.5), "1.500000");
    // Error messages must not follow the locale either: the number in this one still has a point
    // before its decimals.
    expectError(errorOf([] { narrowToFloat(component, location, 1e39); }), 10,
                "999999999999999939709166371603178586112.000000 is not in the range of float "
                "[Oktra::BlobLayout::parse].");
    expectError(errorOf([] { parseUInt8(component, location, "300"); }), 10,
                "300 is not in the range of uint8_t [Oktra::BlobLayout::parse].");
}
