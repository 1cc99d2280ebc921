/*
 * Pins the exact output of the text helpers, edge cases included: joining and splitting, case
 * changes, identifiers, number texts, C source from bytes and integer parsing. The expected float
 * texts sit in one function that runs twice, under the locale in force at the start and under one
 * with a decimal comma, so both runs must give the same strings.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "Oktra_Text.h"
#include "support/CommaLocale.h"

using namespace Oktra;
using Pieces = std::vector<std::string>;

TEST(Text, JoinSplitLines) {
    EXPECT_EQ(join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(join({"a"}, ", "), "a");
    EXPECT_EQ(join({}, ", "), "");
    // Empty pieces are kept at the front and in the middle, but a separator at the very end adds
    // none, and empty text gives no pieces at all.
    EXPECT_EQ(split("a::b", ':'), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split(":a", ':'), (Pieces{"", "a"}));
    EXPECT_EQ(split("a:", ':'), (Pieces{"a"}));
    EXPECT_EQ(split("", ':'), Pieces{});
    EXPECT_EQ(split(std::string("a\0b:c", 5), ':'), (Pieces{std::string("a\0b", 3), "c"}));
    EXPECT_EQ(lineCount(""), 0);
    EXPECT_EQ(lineCount("a"), 1);
    // A newline ends a line and does not start another, so "a\n" is one line and "a\nb" is two.
    EXPECT_EQ(lineCount("a\n"), 1);
    EXPECT_EQ(lineCount("a\nb"), 2);
}

TEST(Text, LettersAndAffixes) {
    // Letters outside ASCII keep their bytes; lowering them one by one would damage the UTF-8
    // sequence.
    EXPECT_EQ(toLower("AbC_9\xC3\x89"), "abc_9\xC3\x89");
    EXPECT_FALSE(endsWith("Keys", "keys"));
    EXPECT_TRUE(endsWith("x", ""));
    EXPECT_FALSE(endsWith("key", "keys"));
    EXPECT_TRUE(endsWith("monkeys", "keys"));
    EXPECT_EQ(stripEnds("\"abc\"", 1), "abc");
    // One character is to go from each end but there is just one in all: the result is empty, and
    // only empty input throws.
    EXPECT_EQ(stripEnds("\"", 1), "");
    EXPECT_THROW(stripEnds("", 1), std::out_of_range);
    // A start equal to the length is valid and gives empty text; one past it throws.
    EXPECT_EQ(substringFrom("abc", 3), "");
    EXPECT_THROW(substringFrom("abc", 4), std::out_of_range);
}

TEST(Text, SnakeCase) {
    struct Case {
        const char* in;
        int mode;
        const char* out;
    };
    // Mode 2 lowers the result, 1 raises it and 0 keeps the letters as they are. In a run of
    // capitals the break comes before the last one, so XMLParser splits as XML and Parser, yet ABc
    // is not split. A digit after a letter gets a break, and an existing underscore is not
    // doubled.
    const Case cases[] = {
        {"CamelCase", 2, "camel_case"},
        {"XMLParser", 2, "xml_parser"},
        {"Vec3", 2, "vec_3"},
        {"my_Value", 2, "my_value"},
        {"ABc", 2, "abc"},
        {"fooBar", 1, "FOO_BAR"},
        {"fooBar", 0, "foo_Bar"},
        {"", 2, ""},
        {"\xC3\x89t\xC3\xA9", 2, "\xC3\x89t\xC3\xA9"},
    };
    for (const Case& c : cases) EXPECT_EQ(snakeCase(c.in, c.mode), c.out) << c.in;
}

TEST(Text, Identifiers) {
    EXPECT_EQ(uuidTextFromHexDigest("00112233445566778899aabbccddeeff"), "00112233-4455-6677-8899-aabbccddeeff");
    // With 19 digits the last group cannot be filled, and the call throws instead of returning a
    // shortened id.
    EXPECT_THROW(uuidTextFromHexDigest("0011223344556677889"), std::out_of_range);
    EXPECT_EQ(makeDescription("3.0", "double"), "3.0:double");
    EXPECT_EQ(keyValueText("k", "v"), "k: v");
    EXPECT_EQ(fieldValueText("x", "1"), "x=1");
    EXPECT_EQ(optionalRepresentation("5"), "Optional(5)");
}

namespace {

void expectLocaleFreeFloatTexts() {
    EXPECT_EQ(floatRepresentation(3.0f), "3.0");
    EXPECT_EQ(floatRepresentation(0.1f), "0.1");
    EXPECT_EQ(floatRepresentation(100000.0f), "100000.0");
    EXPECT_EQ(floatRepresentation(1234567.5f), "1.23457e+06");
    EXPECT_EQ(doubleRepresentation(-0.0), "-0.0");
    // Whole values are written out in full with ".0" added. Others are cut to six significant
    // digits, so 123456.7 becomes 123457 without ".0".
    EXPECT_EQ(doubleRepresentation(1e20), "100000000000000000000.0");
    EXPECT_EQ(doubleRepresentation(1.0 / 3), "0.333333");
    EXPECT_EQ(doubleRepresentation(1e-07), "1e-07");
    EXPECT_EQ(doubleRepresentation(123456.7), "123457");
    EXPECT_EQ(doubleRepresentation(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(floatFixedText(1.5f), "1.500000");
    EXPECT_EQ(doubleFixedText(1.5), "1.500000000000000");
}

}  // namespace

TEST(Text, FloatTexts) {
    expectLocaleFreeFloatTexts();
    // The largest double has 309 digits before the point, and ".0" makes 311.
    EXPECT_EQ(doubleRepresentation(std::numeric_limits<double>::max()).size(), 311u);
}

// The texts must not move with the process locale: the same texts under a decimal comma.
TEST(Text, FloatTextsIgnoreLocale) {
    CommaLocale locale;
    // Without such a locale on the machine the test would prove nothing, so it is skipped rather
    // than passed.
    if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");  // the locale really is in force
    expectLocaleFreeFloatTexts();
}

TEST(Text, BlobAsCSource) {
    EXPECT_EQ(blobAsCSource("icon", {0x01, 0xAB}), "static unsigned char const icon_data[] = {\n 0x01, 0xab\n};\n");
    EXPECT_EQ(blobAsCSource("e", {}), "static unsigned char const e_data[] = {\n};\n");
    const std::string twelve = blobAsCSource("b", std::vector<uint8_t>(12, 0));
    // Twelve bytes fill one row, so the newlines are those of the header, the row and the closing
    // brace. A thirteenth byte starts a second row, and the last byte has no comma after it.
    EXPECT_EQ(std::count(twelve.begin(), twelve.end(), '\n'), 3);
    const std::string thirteen = blobAsCSource("b", std::vector<uint8_t>(13, 0));
    EXPECT_NE(thirteen.find(" 0x00,\n 0x00\n};"), std::string::npos);
}

TEST(Text, Stoi32) {
    // Leading blanks and a sign are accepted, and reading stops at the first character that is not
    // a digit.
    EXPECT_EQ(stoi32(" \t-12abc"), -12);
    EXPECT_EQ(stoi32("+7"), 7);
    EXPECT_EQ(stoi32("2147483647"), INT32_MAX);
    EXPECT_THROW(stoi32("-"), std::invalid_argument);
    EXPECT_THROW(stoi32(""), std::invalid_argument);
    // Too large a number throws instead of being clamped or wrapped; text without digits throws a
    // different type.
    EXPECT_THROW(stoi32("99999999999999999999999"), std::out_of_range);
}
