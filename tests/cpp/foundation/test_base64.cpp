/*
 * Checks base64Encode and base64Decode in both directions: known pairs first, then texts with a
 * tolerated tail, then malformed texts with their exact errors. Two further tests use
 * pseudo-random input from fixed seeds, so a failure can be repeated. One starts from bytes and
 * must get them back, the other starts from text that may be invalid.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Oktra_Base64.h"
#include "Oktra_Constants.h"
#include "Oktra_Text.h"

using namespace Oktra;

TEST(Base64, KnownTexts) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    // One, two and three bytes give two, one and no padding signs. Rows with zero bytes pass an
    // explicit length, since a plain literal would end at the first zero.
    const Case cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0", 1), "AA=="},
        {std::string("\0\0\0", 3), "AAAA"},
        {"\xff\xff\xff", "////"},
        {"\xfb\xef\xbe", "++++"},
        {std::string("a\0b", 3), "YQBi"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base64Encode(bytesFromString(c.bytes)), c.text) << c.text;
        EXPECT_EQ(base64Decode(c.text), bytesFromString(c.bytes)) << c.text;
    }
}

TEST(Base64, DecodingIgnoresWhatFollowsThePadding) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    // In "YR==" the R stands for 17, binary 010001. Its upper two bits complete the "a" and the
    // lower four are dropped, so it decodes like "YQ==".
    const Case cases[] = {
        {"YQ=x", "a"},                  // "=" second to last ends the text; the last character is not read
        {"YQ=?", "a"},  {"YR==", "a"},  // spare bits of a padded group are dropped
        {"YWJ=", "ab"}, {"YWJjYQ==", "abca"},
    };
    for (const Case& c : cases) EXPECT_EQ(base64Decode(c.text), bytesFromString(c.bytes)) << c.text;
}

TEST(Base64, DecodingFaults) {
    struct Case {
        std::string text;
        const char* message;
    };
    // The length is checked before the characters: "YWJj" with a line break has five characters
    // and gets the length message, while a break within eight characters is reported as a
    // character. Padding is accepted in the last group alone.
    const Case cases[] = {
        {"YQ=", "Invalid base64 length!"},
        {"Y", "Invalid base64 length!"},
        {"YWJjY", "Invalid base64 length!"},
        {"YQ==YQ==", "Invalid padding in base64!"},
        {"====", "Invalid padding in base64!"},
        {"Y===", "Invalid padding in base64!"},
        {"YQ?=", "Invalid character in base64!"},
        {"YW J", "Invalid character in base64!"},
        {"YWJj\n", "Invalid base64 length!"},
        {"YWJjYW\nj", "Invalid character in base64!"},
        {std::string("YQ\0=", 4), "Invalid character in base64!"},
        {"-_==", "Invalid character in base64!"},  // the URL-safe alphabet is not accepted
        {"\xC3\xA9==", "Invalid character in base64!"},
        {"Y?==Y===", "Invalid character in base64!"},  // the first fault from the start wins
    };
    for (const Case& c : cases) {
        try {
            base64Decode(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.message) << c.text;
            EXPECT_EQ(e.code(), 0);
            EXPECT_EQ(e.domain(), "Base64Errors");
            EXPECT_EQ(e.component(), "Oktra.Base64");
        }
    }
}

TEST(Base64, RoundTripOfRandomBytes) {
    std::mt19937_64 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        Blob bytes(random() % 64);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        const std::string text = base64Encode(bytes);
        // Integer division rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters,
        // and no bytes give none.
        ASSERT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
        ASSERT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        ASSERT_EQ(base64Decode(text), bytes) << text;
    }
}

// Arbitrary text either fails with Base64Errors or decodes to bytes that encode back to it
// (up to the ignored tail of a padded group).
TEST(Base64, ArbitraryTextDecodesOrFailsCleanly) {
    std::mt19937_64 random(99);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 13, '\0');
        // About one character in sixteen is an arbitrary byte; the others come from the alphabet,
        // "=" included.
        for (char& c : text) c = random() % 16 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        try {
            const Blob bytes = base64Decode(text);
            ++decoded;
            ASSERT_EQ(text.size() % 4, 0u);
            size_t padded = 0;
            // The length is a multiple of 4 and not zero here, so the index is in range. An "="
            // second to last counts as two whatever follows: "YQ=x" gives 3 - 2 = 1 byte.
            if (!text.empty()) padded = text[text.size() - 2] == '=' ? 2 : text.back() == '=' ? 1 : 0;
            ASSERT_EQ(bytes.size(), text.size() / 4 * 3 - padded);
            const std::string again = base64Encode(bytes);
            // Without padding there are no spare bits and the text must come back exactly. With
            // padding the ignored tail may differ, so the bytes are compared instead.
            if (text.find('=') == std::string::npos) {
                ASSERT_EQ(again, text);
            }
            ASSERT_EQ(base64Decode(again), bytes);
        } catch (const Error& e) {
            ASSERT_EQ(e.domain(), "Base64Errors") << text;
        }
    }
    EXPECT_GT(decoded, 100);  // the generator reaches the decoding paths, not only the faults
}
