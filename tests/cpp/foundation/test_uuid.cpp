/*
 * Checks the UUId class from parsing and printing through byte layouts, hashing, ordering and
 * random creation, and pins the codes and wording of its errors. The text, byte and memory forms
 * are tied together by round trips on a fixed sample, so a change to one layout breaks a
 * comparison with another. Ordering is tested by one hand-picked pair and then by random ids
 * against both byte order and text order. Malformed input goes through a helper that holds
 * tryParse and the throwing constructor to the same verdict.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "Oktra_Error.h"
#include "Oktra_UUId.h"
#include "Oktra_UUIdErrors.h"

using namespace Oktra;

namespace {

// Upper case here, lower case in the expected representation(), so the comparison also covers case
// folding.
const std::string sample = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

// Tries both parsing routes on one text: tryParse must answer a false value and the constructor
// must throw. The message has to repeat the text unchanged, which also covers the empty text and
// the one ending in a zero byte. ADD_FAILURE is not fatal, so the caller's loop still reaches the
// remaining texts.
void expectMalformed(const std::string& text) {
    EXPECT_FALSE(UUId::tryParse(text)) << text;
    try {
        UUId id(text);
        ADD_FAILURE() << "parsed " << text;
    } catch (const Error& e) {
        EXPECT_EQ(e.component(), "Oktra.UUId");
        EXPECT_EQ(e.domain(), "UUIdErrors");
        EXPECT_EQ(e.code(), 1);
        EXPECT_EQ(e.message(), "The literal " + text + " is a malformed UUId.");
    }
}

}  // namespace

TEST(UUId, NilForms) {
    const UUId parsed("00000000-0000-0000-0000-000000000000");
    for (const UUId& nil : {UUId(), UUId::invalid(), parsed}) {
        EXPECT_FALSE(nil.isValid());
        EXPECT_EQ(nil, UUId::invalid());
        // compare answers 0 for less, 1 for equal and 2 for greater, so equality is 1 and not the
        // 0 of strcmp.
        EXPECT_EQ(nil.compare(UUId::invalid()), 1);
        EXPECT_FALSE(nil < UUId::invalid());
        EXPECT_EQ(nil.representation(), "00000000-0000-0000-0000-000000000000");
        EXPECT_EQ(nil.hash(), 0u);  // the two halves hash alike
    }
    // invalid() has to hand out a reference to one lasting object, so two calls give the same
    // address.
    EXPECT_EQ(&UUId::invalid(), &UUId::invalid());
}

TEST(UUId, TextByteAndMemoryForms) {
    const UUId id(sample);
    EXPECT_TRUE(id.isValid());
    EXPECT_EQ(id.representation(), "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    EXPECT_EQ(id.bracedRepresentation(), "{6f9619ff-8b86-d011-b42d-00c04fc964ff}");
    EXPECT_EQ(id.bytes(), (UUId::Bytes{0x6f, 0x96, 0x19, 0xff, 0x8b, 0x86, 0xd0, 0x11, 0xb4, 0x2d, 0x00, 0xc0, 0x4f,
                                       0xc9, 0x64, 0xff}));
    // The memory layout reverses the bytes inside the first three fields and keeps the last eight:
    // 6f 96 19 ff becomes ff 19 96 6f, 8b 86 becomes 86 8b, d0 11 becomes 11 d0.
    EXPECT_EQ(id.memory(), (UUId::Bytes{0xff, 0x19, 0x96, 0x6f, 0x86, 0x8b, 0x11, 0xd0, 0xb4, 0x2d, 0x00, 0xc0, 0x4f,
                                        0xc9, 0x64, 0xff}));
    EXPECT_EQ(UUId::fromBytes(id.bytes()), id);
    EXPECT_EQ(UUId::fromMemory(id.memory()), id);
    EXPECT_EQ(UUId::tryParse("6f9619ff-8b86-d011-B42D-00c04fc964ff"), id);
    // FNV-1a over the memory layout's halves (not the byte form's).
    EXPECT_EQ(id.hash(), 0xeb7eaec7368a1ae3u);
    EXPECT_EQ(UUId("00112233-4455-6677-8899-aabbccddeeff").hash(), 0xcd59d7029aab1b4u);
}

// The braces that bracedRepresentation() writes are refused on input. Several texts are exactly 36
// bytes long, so a length check cannot reject them and each position has to be examined.
TEST(UUId, MalformedTexts) {
    const std::vector<std::string> texts = {
        "{6f9619ff-8b86-d011-b42d-00c04fc964ff}",
        "6f9619ff-8b86-d011-b42d-00c04fc964f",    // 35
        "6f9619ff-8b86-d011-b42d-00c04fc964fff",  // 37
        "6f9619ff-8b86-d011-b42d-00c04fc964fg",
        "g6f9619f-8b86-d011-b42d-00c04fc964ff",
        "",
        "6f9619ff08b86-d011-b42d-00c04fc964ff",  // a digit where a hyphen goes
        "6f9619ff-8b86-d011-b42d000c04fc964ff",
        "6f9619f-f8b86-d011-b42d-00c04fc964ff",  // misplaced hyphen
        "6f9619ff-8b86-d011-b42d-00c04fc964f-",
        "6f9619ff-8b86-d011-b42d-00c04fc964f ",
        "6f9619ff-8b86-d011-b42d-+0c04fc964ff",
        "6f9619ff-8b86-d011-b42d-00c04fc964\xc3\xa9",
        std::string("6f9619ff-8b86-d011-b42d-00c04fc964f\0", 36),
        "6f9619ff8b86d011b42d00c04fc964ff",
    };
    for (const std::string& text : texts) expectMalformed(text);
}

TEST(UUId, OrderIsTheFirstFieldNumerically) {
    // Memory byte 0 of the first is 0x01, of the second 0x00; numerically 1 < 256.
    const UUId one("00000001-0000-0000-0000-000000000000");
    const UUId twoFiftySix("00000100-0000-0000-0000-000000000000");
    // This makes the pair telling: a compare that walked memory() byte by byte would put one after
    // twoFiftySix and fail the lines below.
    EXPECT_GT(one.memory()[0], twoFiftySix.memory()[0]);
    EXPECT_EQ(one.compare(twoFiftySix), 0);
    EXPECT_EQ(twoFiftySix.compare(one), 2);
    EXPECT_TRUE(one < twoFiftySix);
    EXPECT_FALSE(twoFiftySix < one);

    // Over random ids the order is that of the byte forms and of the texts.
    std::mt19937 random(11);
    std::vector<UUId> ids;
    for (int i = 0; i < 300; ++i) {
        UUId::Bytes bytes;
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random() % 3);  // many shared prefixes
        ids.push_back(UUId::fromBytes(bytes));
    }
    // Visits 300 x 300 ordered pairs, so each pair is compared in both directions and each id with
    // itself.
    for (const UUId& a : ids) {
        for (const UUId& b : ids) {
            const int byBytes = a.bytes() < b.bytes() ? 0 : a.bytes() == b.bytes() ? 1 : 2;
            ASSERT_EQ(a.compare(b), byBytes) << a.representation() << " " << b.representation();
            // Text order can agree with byte order because the hyphens stand at fixed places and
            // lower-case hex digits ascend in ASCII.
            const int byText = a.representation() < b.representation() ? 0 : a == b ? 1 : 2;
            ASSERT_EQ(a.compare(b), byText);
            ASSERT_EQ(a < b, byBytes == 0);
            ASSERT_EQ(a == b, byBytes == 1);
        }
    }
}

TEST(UUId, CreateMakesVersion4Ids) {
    std::unordered_set<UUId, UUIdHash> seen;
    for (int i = 0; i < 1000; ++i) {
        const UUId id = UUId::create();
        EXPECT_TRUE(id.isValid());
        const std::string text = id.representation();
        // Index 14 is the first digit of the third group, which holds the version. Index 19 opens
        // the fourth group, where the variant bits 10 leave only 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(UUId(text), id);
        EXPECT_TRUE(seen.insert(id).second) << text;
    }
}

// The codes jump from 3 to 10, so each case carries its own code instead of taking it from its
// position.
TEST(UUId, ErrorMessages) {
    struct Case {
        Error error;
        int64_t code;
        std::string message;
    };
    const std::string component = "Oktra.UUId";
    const std::vector<Case> cases = {
        {UUIdErrors::toStringFailed(component), 0, "The creation of the literal has failed."},
        {UUIdErrors::malformed(component, "x"), 1, "The literal x is a malformed UUId."},
        {UUIdErrors::creationFailed(component), 2, "The creation of a new UUId has failed."},
        {UUIdErrors::isNilFailed(component), 3, "The UuidIsNil has failed."},
        {UUIdErrors::equalFailed(component), 10, "The UuidEqual has failed."},
        {UUIdErrors::compareFailed(component), 11, "The UuidCompare has failed."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.component(), component);
        EXPECT_EQ(c.error.domain(), "UUIdErrors");
        EXPECT_EQ(c.error.code(), c.code);
        EXPECT_EQ(c.error.message(), c.message);
    }
}
