/*
 * Checks the layout of a blob's elements, a data type with a component count, in its text form
 * such as float-3, and how it enters a blob id. Tables of texts are parsed and compared with the
 * expected parts or with the expected error. Parsing and make refuse bad names and counts, whereas
 * the plain constructor takes any numbers, so the tests use it to reach data types that the later
 * calls must reject. The last test ties layouts to ids by hashing the same content in several
 * ways.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_HashSHA1.h"
#include "types/type_test_support.h"

using namespace Oktra;
using TypeTest::raised;

TEST(BlobLayout, ParsesAndWritesTheTextForm) {
    struct Case {
        const char* text;
        int32_t dataType;
        uint8_t components;
        uint64_t byteCount;
        const char* representation;
    };
    // The byte count is the size of the data type times the components: half-4 gives 2 * 4 = 8 and
    // double-255 gives 8 * 255 = 2040.
    const Case cases[] = {
        {"float-3", BlobLayout::Float, 3, 12, "float-3"},
        {"uchar-1", BlobLayout::UChar, 1, 1, "uchar-1"},
        {"half-4", BlobLayout::Half, 4, 8, "half-4"},
        {"double-255", BlobLayout::Double, 255, 2040, "double-255"},
        {"ulong-2", BlobLayout::ULong, 2, 16, "ulong-2"},
        {"float-3x", BlobLayout::Float, 3, 12, "float-3"},  // characters after the digits are ignored
        {"short- 7", BlobLayout::Short, 7, 14, "short-7"},  // leading blanks too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BlobLayout layout = BlobLayout::parse(c.text);
        EXPECT_EQ(layout.dataType(), c.dataType);
        EXPECT_EQ(layout.components(), c.components);
        EXPECT_EQ(layout.byteCount(), c.byteCount);
        EXPECT_EQ(layout.representation(), c.representation);
        // The written form is the normalized one, so it parses back to an equal layout even where
        // the input had extra characters, as float-3x does.
        EXPECT_EQ(BlobLayout::parse(layout.representation()), layout);
    }
}

TEST(BlobLayout, RefusesMalformedTexts) {
    struct Case {
        const char* text;
        const char* domain;
        int64_t code;
        const char* message;
    };
    // The text must split at the dash into exactly two parts, so float--3 and float-3-1 fail
    // before any number is read. A count of 256 is refused by the number parser, while 0 is a
    // valid number and is refused only by the layout's own range test. In both cases the error
    // names Oktra.BlobLayout as its component.
    const Case cases[] = {
        {"float", "BlobLayoutErrors", 1, "the component specifier is missing in float."},
        {"float-", "BlobLayoutErrors", 1, "the component specifier is missing in float-."},
        {"float-3-1", "BlobLayoutErrors", 1, "the component specifier is missing in float-3-1."},
        {"", "BlobLayoutErrors", 1, "the component specifier is missing in ."},
        {"Float-3", "BlobLayoutErrors", 2, "the data type Float is unknown."},
        {"float-0", "BlobLayoutErrors", 3, "the layout component must be in range [1, 255]."},
        {"float-256", "NumberParserErrors", 10, nullptr},
        {"float-x", "NumberParserErrors", 0, nullptr},
        {"float--3", "BlobLayoutErrors", 1, "the component specifier is missing in float--3."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Error error = raised([&] { BlobLayout::parse(c.text); });
        EXPECT_EQ(error.component(), "Oktra.BlobLayout");
        EXPECT_EQ(error.domain(), c.domain);
        EXPECT_EQ(error.code(), c.code);
        // The number parser's messages are left open here; only their domain and code are fixed.
        if (c.message) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(BlobLayout, MakeTestsTheNameBeforeTheCount) {
    EXPECT_EQ(BlobLayout::make("int", 2), BlobLayout(BlobLayout::Int, 2));
    // Both arguments are wrong, and code 2 shows that the unknown name is reported first.
    EXPECT_EQ(raised([] { BlobLayout::make("quad", 0); }).code(), 2);
    EXPECT_EQ(raised([] { BlobLayout::make("int", 0); }).code(), 3);
    EXPECT_EQ(BlobLayout::dataTypeFromName("double"), BlobLayout::Double);
}

TEST(BlobLayout, OrdersByDataTypeThenComponents) {
    // Comparing the texts would put char before uint, so this order is not alphabetical.
    EXPECT_TRUE(BlobLayout::parse("uint-1") < BlobLayout::parse("char-9"));
    EXPECT_TRUE(BlobLayout::parse("float-2") < BlobLayout::parse("float-3"));
    // Equal layouts are not less than each other, as ordered containers require.
    EXPECT_FALSE(BlobLayout::parse("float-3") < BlobLayout::parse("float-3"));
    EXPECT_NE(BlobLayout::parse("float-3"), BlobLayout::parse("float-2"));
}

TEST(BlobLayout, DataTypesOutsideTheTablePanic) {
    const BlobLayout strange(11, 1);  // the plain constructor tests nothing
    const Error size = raised([&] { strange.byteCount(); });
    EXPECT_EQ(size.domain(), "PanicErrors");
    EXPECT_EQ(size.code(), 10);
    EXPECT_EQ(size.component(), "Oktra.BlobLayout");
    EXPECT_EQ(size.message(), "Panic: unhandled DataType [Oktra::`anonymous-namespace'::sizeOf].");
    // The constructor accepts -1 too; the failure comes only when the name is looked up, with the
    // same panic as for the size.
    const Error name = raised([&] { BlobLayout(-1, 1).representation(); });
    EXPECT_EQ(name.message(), "Panic: unhandled DataType [Oktra::`anonymous-namespace'::to_string].");
    // Zero components are also accepted by the constructor and simply make the elements zero bytes
    // long.
    EXPECT_EQ(BlobLayout(BlobLayout::Float, 0).byteCount(), 0u);
}

TEST(BlobId, FromALayoutAndBytes) {
    const BlobLayout uchar1 = BlobLayout::parse("uchar-1");
    EXPECT_EQ(BlobId(uchar1, Blob{}).representation(), "031ee8071545c35ffdc0aa20da07ce2e36ce543f");
    EXPECT_EQ(BlobId(uchar1, Blob{'a', 'b', 'c'}).representation(), "2651856eea04db7d4823d1914b1ad78618d13417");
    // Same bytes and same element size, but signed and unsigned chars are different data types, so
    // the ids differ.
    EXPECT_NE(BlobId(BlobLayout::parse("char-1"), Blob{'a', 'b', 'c'}), BlobId(uchar1, Blob{'a', 'b', 'c'}));
    // The data type enters sign-extended: a negative one (from the plain constructor) is 8 bytes of ff.
    const uint8_t header[16] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(BlobId(BlobLayout(-1, 2), Blob{}).representation(), HashSHA1::hash(header, sizeof header));
    // Fed piece by piece after the layout header, the digest is the same.
    SHA1Core sha1;
    // Only the layout header is fed here. The content must follow in order, but where it is cut
    // into pieces does not matter.
    BlobId::digestLayout(sha1, uchar1);
    sha1.update("ab", 2);
    sha1.update("c", 1);
    EXPECT_EQ(BlobId(sha1.digest()), BlobId(uchar1, Blob{'a', 'b', 'c'}));
}
