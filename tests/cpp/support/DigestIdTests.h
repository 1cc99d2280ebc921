/*
 * A typed gtest suite that holds any 20-byte id type to one behaviour, with expected values
 * written out so that a change of text, message, order or hash fails. The tests build ids from
 * byte patterns made by the fixture or from seeded random bytes, and turn them into text through
 * the traits. Parse failures all go through one fixture helper, which compares the thrown error
 * with the domain and component the traits name. The suite is only registered here, so nothing
 * runs until a test file instantiates it.
 */
#pragma once
// The checks shared by the two 20-byte digest ids, BlobId and CommitId: text form, parse
// errors, unsigned byte order and the cached hash. A test file specialises DigestIdTraits for
// its id (text form, component, error domain) after including this header, then instantiates
// the suite.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_Error.h"

// Declared without a body, so an id type lacking a specialisation fails to compile. The suite uses
// its text(), component and domain.
template <class Id>
struct DigestIdTraits;

template <class Id>
class DigestIdTest : public ::testing::Test {
protected:
    using Traits = DigestIdTraits<Id>;
    using Bytes = typename Id::Bytes;

    // Consecutive bytes from `first`: 0xa0 gives a0, a1 up to b3. As the bytes all differ, a
    // swapped or shifted one shows in the result.
    static Bytes counting(uint8_t first) {
        Bytes bytes;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(first + i);
        return bytes;
    }

    // Checks both entry points on the same bad text: tryParse must give an empty answer, parse
    // must throw. The exact message is compared, so rewording an error breaks these tests.
    static void expectParseError(const std::string& text, int64_t code, const std::string& message) {
        EXPECT_FALSE(Id::tryParse(text)) << text;
        try {
            (void)Id::parse(text);
            ADD_FAILURE() << "parsed " << text;
        } catch (const Oktra::Error& e) {
            EXPECT_EQ(e.component(), Traits::component);
            EXPECT_EQ(e.domain(), Traits::domain);
            EXPECT_EQ(e.code(), code);
            EXPECT_EQ(e.message(), message);
        }
    }
};

TYPED_TEST_SUITE_P(DigestIdTest);

TYPED_TEST_P(DigestIdTest, InvalidId) {
    using Id = TypeParam;
    const Id fresh;
    EXPECT_EQ(fresh, Id::invalid());
    // Compares addresses: each call must return a reference to the same object.
    EXPECT_EQ(&Id::invalid(), &Id::invalid());
    EXPECT_FALSE(fresh.isValid());
    EXPECT_FALSE(Id::invalid().isValid());
    // compare() answers 0 for less, 1 for equal and 2 for greater, not a negative, zero or
    // positive number.
    EXPECT_EQ(fresh.compare(Id::invalid()), 1);
    EXPECT_EQ(TestFixture::Traits::text(fresh), std::string(40, '0'));
    EXPECT_EQ(fresh.hash(), 0x40b4df4b522c8512u);
    // A zero first byte alone does not make an id invalid; the bytes after it count too.
    EXPECT_TRUE(Id(TestFixture::counting(0)).isValid());
}

TYPED_TEST_P(DigestIdTest, TextRoundTrip) {
    using Id = TypeParam;
    const Id id(TestFixture::counting(0xa0));
    const std::string text = TestFixture::Traits::text(id);
    EXPECT_EQ(text, "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3");
    EXPECT_EQ(Id::parse(text), id);
    EXPECT_EQ(Id::parse("A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3"), id);
    EXPECT_EQ(TestFixture::Traits::text(*Id::tryParse("A0a1A2a3A4a5A6a7A8a9AaAbAcAdAeAfB0b1B2b3")), text);

    // The fixed seed makes the same hundred ids on each run, so a failure can be reproduced.
    std::mt19937 random(3);
    for (int i = 0; i < 100; ++i) {
        typename TestFixture::Bytes bytes;
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        const Id random_id(bytes);
        EXPECT_EQ(Id::parse(TestFixture::Traits::text(random_id)).bytes(), bytes);
    }
}

TYPED_TEST_P(DigestIdTest, ParseErrors) {
    const std::string good(40, 'f');
    TestFixture::expectParseError("", 0, "expected size 40, got 0 for .");
    TestFixture::expectParseError(good.substr(1), 0, "expected size 40, got 39 for " + good.substr(1) + ".");
    TestFixture::expectParseError(good + "0", 0, "expected size 40, got 41 for " + good + "0.");
    // One brace, 38 digits and one brace make 40 characters, so the length check passes and the
    // digit check reports index 0.
    TestFixture::expectParseError("{" + good.substr(2) + "}", 1, "the character { at index 0 is not an hexa digit.");

    std::string text = good;
    text[7] = 'g';
    TestFixture::expectParseError(text, 1, "the character g at index 7 is not an hexa digit.");
    text = good;
    text[8] = 'x';
    text[9] = 'y';  // both of a pair bad: the first is named
    TestFixture::expectParseError(text, 1, "the character x at index 8 is not an hexa digit.");
    text = good;
    text[39] = ' ';
    TestFixture::expectParseError(text, 1, "the character   at index 39 is not an hexa digit.");
    // The bytes next to each range of digits, a zero byte and bytes beyond ASCII.
    for (const char bad : {'/', ':', '@', 'G', '`', 'g', '\0', '\x80', '\xff'}) {
        text = good;
        text[20] = bad;
        // Appended as a char, so that the zero byte stays in the expected message instead of
        // ending it.
        std::string message = "the character ";
        message += bad;
        TestFixture::expectParseError(text, 1, message + " at index 20 is not an hexa digit.");
    }
}

TYPED_TEST_P(DigestIdTest, OrderIsUnsignedBytewise) {
    using Id = TypeParam;
    typename TestFixture::Bytes low{}, high{};
    // As signed chars 0x80 would be -128 and sort before 0x7f; unsigned comparison puts it after.
    low[0] = 0x7f;
    high[0] = 0x80;
    EXPECT_EQ(Id(low).compare(Id(high)), 0);
    EXPECT_EQ(Id(high).compare(Id(low)), 2);
    EXPECT_TRUE(Id(low) < Id(high));
    EXPECT_FALSE(Id(high) < Id(low));

    // The first differing byte decides, whatever follows it.
    typename TestFixture::Bytes a{}, b{};
    a[19] = 1;
    b[19] = 2;
    EXPECT_EQ(Id(a).compare(Id(b)), 0);
    // Byte 19 of a is still the smaller, but byte 0 now differs first, 1 against 0, and turns the
    // answer to greater.
    a[0] = 1;
    EXPECT_EQ(Id(a).compare(Id(b)), 2);
    EXPECT_EQ(Id(a).compare(Id(a)), 1);

    // An ordered set sorts as the text forms do.
    std::mt19937 random(5);
    std::set<Id> ids;
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i) {
        typename TestFixture::Bytes bytes{};
        for (size_t k = 0; k < 3; ++k) bytes[k] = static_cast<uint8_t>(random());
        // Only ids new to the set add a text, so a repeated random value cannot make the two lists
        // differ in length. Lowercase hex sorts like the bytes because ASCII digits come before
        // letters.
        if (ids.insert(Id(bytes)).second) texts.push_back(TestFixture::Traits::text(Id(bytes)));
    }
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> inSet;
    for (const Id& id : ids) inSet.push_back(TestFixture::Traits::text(id));
    EXPECT_EQ(inSet, texts);
}

TYPED_TEST_P(DigestIdTest, HashIsCachedAndCarriedByCopies) {
    using Id = TypeParam;
    const Id id(TestFixture::counting(1));
    EXPECT_EQ(id.hash(), 0xb81ac977f00a54a3u);
    const Id copy = id;
    EXPECT_EQ(copy.hash(), id.hash());
    Id assigned;
    // Hashed before the assignment on purpose: a cached hash left over from the old value would
    // show in the next check.
    EXPECT_EQ(assigned.hash(), 0x40b4df4b522c8512u);
    assigned = id;
    EXPECT_EQ(assigned.hash(), id.hash());
    EXPECT_EQ(assigned, id);

    // Shared ids are hashed from several threads at once (checked under the sanitizers).
    const Id shared(TestFixture::counting(9));
    std::vector<std::thread> threads;
    // Sized up front, so each thread writes its own element and the vector never reallocates.
    std::vector<uint64_t> seen(8);
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] { seen[t] = (t % 2 ? Id::invalid() : shared).hash(); });
    for (std::thread& thread : threads) thread.join();
    for (size_t t = 0; t < seen.size(); ++t) EXPECT_EQ(seen[t], (t % 2 ? Id::invalid() : shared).hash());
}

// A new TYPED_TEST_P has to be named here as well; gtest rejects a suite whose list misses one.
REGISTER_TYPED_TEST_SUITE_P(DigestIdTest, InvalidId, TextRoundTrip, ParseErrors, OrderIsUnsignedBytewise,
                            HashIsCachedAndCarriedByCopies);
