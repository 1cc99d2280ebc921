/*
 * Checks a pack, a single blob that holds named regions behind a table describing them. The blob
 * starts with a 16-byte header, then has one 64-byte entry for each region, then the data, and its
 * size is raised to a multiple of 8. Packs are built from a descriptor and read back from a blob,
 * and the regions refer to the pack's blob instead of copying it, so a write through one is seen
 * by the others. Hand-written blobs, which the builder would never produce, test that the reader
 * refuses sizes, offsets and counts that do not agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Oktra_BlobArray.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_BlobPack.h"
#include "Oktra_BlobPackDescriptor.h"
#include "Oktra_BlobPackRegion.h"
#include "Oktra_Endian.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueFloat.h"
#include "Oktra_ValueUInt8.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using CompositeTest::expectError;
using TypeTest::raised;

namespace {

// Regions are laid out in the order of the items. A bad name fails while the descriptor is filled,
// a size that does not fit only when the pack is made.
std::shared_ptr<BlobPack> packOf(const std::vector<BlobPackDescriptor::Item>& items) {
    auto descriptor = BlobPackDescriptor::make();
    for (const auto& item : items) descriptor->addRegion(item.name, item.layout, item.count);
    return BlobPack::make(*descriptor);
}

// The table ends at 16 + 2 * 64 = 144, so a takes bytes 144 to 167 (2 * 12) and b the 5 bytes from
// 168.
std::shared_ptr<BlobPack> floatsAndBytes() {
    return packOf({{"a", BlobLayout::parse("float-3"), 2}, {"b", BlobLayout::parse("uchar-1"), 5}});
}

// One entry's fields, written as the format lays them out.
struct RawEntry {
    std::string name;
    int32_t dataType;
    uint8_t components;
    uint64_t count;
    uint64_t offset;
    uint64_t byteCount;
};

// Writes a pack without any test, so that entries can contradict each other. The announced count
// goes into the header on its own and may differ from the entries given. The size must be at least
// 16 + 64 for each entry given, since the entries are copied into the buffer unchecked; bytes not
// written stay zero.
Blob rawPack(const std::vector<RawEntry>& entries, uint64_t size, uint64_t announced) {
    Blob bytes(size, 0);
    std::memcpy(bytes.data(), "BLPK", 4);
    Endian::storeLittle(bytes.data() + 8, announced);
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* at = bytes.data() + 16 + 64 * i;
        // At most 32 characters are copied, so a name of 32 fills its field and leaves no
        // terminating zero.
        std::memcpy(at, entries[i].name.data(), std::min<size_t>(entries[i].name.size(), 32));
        Endian::storeLittle(at + 32, entries[i].dataType);
        at[36] = entries[i].components;
        Endian::storeLittle(at + 40, entries[i].count);
        Endian::storeLittle(at + 48, entries[i].offset);
        Endian::storeLittle(at + 56, entries[i].byteCount);
    }
    return bytes;
}

// Takes the bytes by value, so a const test case can be passed and its copy moved into the blob.
Error notAPack(Blob bytes) {
    return raised([&] { BlobPack::fromBlob(ValueBlob::make(std::move(bytes))); });
}

}  // namespace

TEST(BlobPack, LaysOutRegionsBehindTheTable) {
    const auto pack = floatsAndBytes();
    ASSERT_EQ(pack->regions().size(), 2u);
    struct Expected {
        const char* name;
        const char* layout;
        uint64_t count, dataCount, offset, byteCount;
    };
    // The data count is the elements times the components, 2 * 3 = 6 for a. The offset of b is the
    // end of a, 144 + 24 = 168.
    const Expected expected[] = {{"a", "float-3", 2, 6, 144, 24}, {"b", "uchar-1", 5, 5, 168, 5}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& region = *pack->regions()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(region.name(), expected[i].name);
        EXPECT_EQ(region.layout().representation(), expected[i].layout);
        EXPECT_EQ(region.count(), expected[i].count);
        EXPECT_EQ(region.dataCount(), expected[i].dataCount);
        EXPECT_EQ(region.offset(), expected[i].offset);
        EXPECT_EQ(region.byteCount(), expected[i].byteCount);
        // Compares pointers: each region refers to the pack's own blob, not to a copy.
        EXPECT_EQ(region.blob(), pack->blob());
    }
    const Blob& bytes = pack->blob()->value();
    // The last region ends at 168 + 5 = 173, which is raised to 176.
    ASSERT_EQ(bytes.size(), 176u);
    // The entry of b, field by field, and zeros everywhere the builder does not write.
    const uint8_t* b = bytes.data() + 16 + 64;
    EXPECT_EQ(b[0], 'b');
    EXPECT_EQ(std::count(b + 1, b + 32, 0), 31);
    EXPECT_EQ(Endian::loadLittle<int32_t>(b + 32), BlobLayout::UChar);
    EXPECT_EQ(b[36], 1);
    EXPECT_EQ(Endian::loadLittle<uint64_t>(b + 40), 5u);
    EXPECT_EQ(Endian::loadLittle<uint64_t>(b + 48), 168u);
    EXPECT_EQ(Endian::loadLittle<uint64_t>(b + 56), 5u);
    // The data of a new pack is zero, padding included, until something is written through a
    // region.
    EXPECT_EQ(std::count(bytes.begin() + 144, bytes.end(), 0), 176 - 144);
}

TEST(BlobPack, EmptyDescriptorGivesTheBareHeader) {
    const auto pack = packOf({});
    // The four magic bytes BLPK, four zero bytes and an 8-byte entry count of 0. The reader must
    // accept this smallest pack.
    EXPECT_EQ(pack->blob()->value(), (Blob{0x42, 0x4c, 0x50, 0x4b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(pack->regions().empty());
    EXPECT_TRUE(BlobPack::fromBlob(pack->blob())->regions().empty());
}

TEST(BlobPack, EmptyRegionSharesItsOffsetWithTheNext) {
    // The double region has no elements and takes no room, so both regions start right behind the
    // table at 144. A region cannot be told from its offset alone.
    const auto pack = packOf({{"none", BlobLayout::parse("double-1"), 0}, {"next", BlobLayout::parse("short-3"), 1}});
    EXPECT_EQ(pack->regions()[0]->byteCount(), 0u);
    EXPECT_EQ(pack->regions()[0]->offset(), 144u);
    EXPECT_EQ(pack->regions()[1]->offset(), 144u);
    EXPECT_EQ(pack->blob()->size(), 152u);  // 6 bytes raised to 8
}

TEST(BlobPack, ReadsBackWhatItBuiltSharingTheBlob) {
    // Covers the longest name the builder takes and an empty region at the end, whose offset
    // equals the end of the data.
    const auto built = packOf({{std::string(31, 'n'), BlobLayout::parse("half-4"), 3},
                               {"a", BlobLayout::parse("float-3"), 2},
                               {"e", BlobLayout::parse("long-1"), 0}});
    const auto read = BlobPack::fromBlob(built->blob());
    // Reading copies nothing: the pack refers to the very blob it was given.
    EXPECT_EQ(read->blob(), built->blob());
    ASSERT_EQ(read->regions().size(), built->regions().size());
    for (size_t i = 0; i < read->regions().size(); ++i) {
        const auto& r = *read->regions()[i];
        const auto& b = *built->regions()[i];
        EXPECT_EQ(r.name(), b.name());
        EXPECT_EQ(r.layout(), b.layout());
        EXPECT_EQ(r.count(), b.count());
        EXPECT_EQ(r.dataCount(), b.dataCount());
        EXPECT_EQ(r.offset(), b.offset());
        EXPECT_EQ(r.byteCount(), b.byteCount());
    }
    EXPECT_EQ(read->regions()[0]->name().size(), 31u);
}

TEST(BlobPack, FindsRegionsByName) {
    const auto pack = floatsAndBytes();
    EXPECT_EQ(pack->check("b"), pack->regions()[1]);
    EXPECT_EQ(pack->query("a"), pack->regions()[0]);
    // A query answers an unknown name with null, where check raises an error. Names are compared
    // with their case.
    EXPECT_EQ(pack->query("zz"), nullptr);
    EXPECT_EQ(pack->query("A"), nullptr);
    expectError(raised([&] { pack->check("zz"); }), "Oktra.BlobPack", "BlobPackErrors", 0, "no such region zz.");
}

TEST(BlobPackDescriptor, RefusesLongAndRepeatedNames) {
    auto descriptor = BlobPackDescriptor::make();
    // The limit of 31 leaves room for a terminating zero in the 32-byte name field. One character
    // more is refused below.
    descriptor->addRegion(std::string(31, 'x'), BlobLayout::parse("uchar-1"), 1);
    const std::string longName(32, 'y');
    expectError(raised([&] { descriptor->addRegion(longName, BlobLayout::parse("uchar-1"), 1); }),
                "Oktra.BlobPackDescriptor", "BlobPackDescriptorErrors", 1,
                "item's name is limited to 31 chars, got " + longName + ".");
    // The name alone decides: another layout and count do not make a repeated name acceptable.
    expectError(raised([&] { descriptor->addRegion(std::string(31, 'x'), BlobLayout::parse("int-2"), 4); }),
                "Oktra.BlobPackDescriptor", "BlobPackDescriptorErrors", 0,
                "the name " + std::string(31, 'x') + " is already registered for an item.");
    EXPECT_EQ(descriptor->items().size(), 1u);  // failures leave it unchanged
}

// With one entry the data starts at 80. For huge, 2040 * 2^60 bytes already exceed 64 bits before
// the offset is added. For edge, 80 + 2^64 - 76 gives 2^64 + 4, which would wrap to 4. For pad,
// the end 2^64 - 3 still fits, but raised to a multiple of 8 it becomes 2^64 and would wrap to 0.
TEST(BlobPack, BuilderRefusesSizesBeyondSixtyFourBits) {
    // Each would wrap to a small blob whose regions lie outside it.
    expectError(raised([] { packOf({{"huge", BlobLayout::parse("double-255"), uint64_t{1} << 60}}); }),
                "Oktra.BlobPack", "BlobPackErrors", 2, "the region huge does not fit in a blob.");
    expectError(raised([] { packOf({{"edge", BlobLayout::parse("uchar-1"), UINT64_MAX - 75}}); }), "Oktra.BlobPack",
                "BlobPackErrors", 2, "the region edge does not fit in a blob.");
    // Fits, but its end raised to a multiple of 8 does not.
    expectError(raised([] { packOf({{"pad", BlobLayout::parse("uchar-1"), UINT64_MAX - 82}}); }), "Oktra.BlobPack",
                "BlobPackErrors", 2, "the region pad does not fit in a blob.");
    // The plain constructor let the zero count through, so the builder tests it again; the error
    // carries the layout's domain but names the pack as its component.
    expectError(raised([] { packOf({{"zero", BlobLayout(BlobLayout::Float, 0), 3}}); }), "Oktra.BlobPack",
                "BlobLayoutErrors", 3, "the layout component must be in range [1, 255].");
    EXPECT_EQ(raised([] { packOf({{"bad", BlobLayout(11, 1), 3}}); }).domain(), "PanicErrors");
}

TEST(BlobPack, RefusesBlobsThatHoldNoPack) {
    const std::string prefix = "the blob content is not a BlobPack: ";
    struct Case {
        const char* label;
        Blob bytes;
        std::string reason;
    };
    Blob cut = floatsAndBytes()->blob()->value();
    cut.resize(168 + 4);  // b's 5 bytes no longer fit
    // Several cases would pass if sums and products were taken modulo 2^64. A count of 2^58
    // entries needs 2^58 * 64 = 2^64 bytes, which wraps to 0. An offset of 2^64 - 8 plus 16 bytes
    // wraps to 8. Elements of 16 bytes times 2^60 wrap to 0, just the byte count announced. In the
    // earlier region case b ends at 145, within the 152 bytes, but a ends at 544, so testing the
    // last region alone is not enough.
    const Case cases[] = {
        {"three bytes", Blob{'B', 'L', 'P'}, "blob size < 4"},
        {"no magic", Blob{'X', 'X', 'X', 'X', 0, 0, 0, 0}, "magic not found"},
        {"short header", Blob{'B', 'L', 'P', 'K', 0, 0}, "blob is to small to read entries"},
        {"one entry announced in 16 bytes", rawPack({}, 16, 1), "blob is to small to read entries"},
        {"count that wraps", rawPack({}, 16 + 64, uint64_t{1} << 58), "blob is to small to read entries"},
        {"cut before the last region's end", cut, "blob is too small for the maximum offset"},
        {"earlier region beyond the blob",
         rawPack({{"a", BlobLayout::UChar, 1, 400, 144, 400}, {"b", BlobLayout::UChar, 1, 1, 144, 1}}, 152, 2),
         "blob is too small for the maximum offset"},
        {"offset and byte count that wrap", rawPack({{"w", BlobLayout::UChar, 1, 16, UINT64_MAX - 7, 16}}, 88, 1),
         "blob is too small for the maximum offset"},
        {"unknown data type", rawPack({{"t", 11, 1, 1, 80, 1}}, 88, 1), "entry 0 has the unknown data type 11"},
        {"negative data type", rawPack({{"t", -1, 1, 1, 80, 1}}, 88, 1), "entry 0 has the unknown data type -1"},
        {"no component",
         rawPack({{"a", BlobLayout::UChar, 1, 1, 144, 1}, {"z", BlobLayout::Int, 0, 2, 144, 0}}, 152, 2),
         "entry 1 has no component"},
        {"byte count too small for the elements", rawPack({{"f", BlobLayout::Float, 3, 2, 80, 8}}, 88, 1),
         "entry 0 announces 8 bytes for 2 elements"},
        {"element bytes that wrap", rawPack({{"f", BlobLayout::Double, 2, uint64_t{1} << 60, 80, 0}}, 88, 1),
         "entry 0 announces 0 bytes for 1152921504606846976 elements"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        expectError(notAPack(c.bytes), "Oktra.BlobPack", "BlobPackErrors", 1, prefix + c.reason + ".");
    }
}

TEST(BlobPack, ReadsANameFieldWithoutTerminatorWithinItsField) {
    // The builder refuses a name of 32 characters, so this one has to be written by hand. The
    // reader must stop at the end of the field, as no zero marks the end of the name.
    Blob bytes = rawPack({{std::string(32, 'n'), BlobLayout::UChar, 1, 2, 80, 2}}, 88, 1);
    bytes[80] = 'X';  // the region's first byte follows the name field but is not part of it
    const auto pack = BlobPack::fromBlob(ValueBlob::make(std::move(bytes)));
    EXPECT_EQ(pack->regions()[0]->name(), std::string(32, 'n'));
}

TEST(BlobPackRegion, WritesInPlaceAndDropsTheCachedHash) {
    const auto pack = floatsAndBytes();
    const auto& blob = pack->blob();
    // Asking for the hash first makes the blob cache it; without this call a stale hash could not
    // show up after the write.
    const uint64_t before = blob->hash();
    const auto b = pack->check("b");
    const uint8_t fill[5] = {1, 2, 3, 4, 5};
    b->copy(fill, 5);
    EXPECT_TRUE(std::equal(fill, fill + 5, blob->value().begin() + 168));
    EXPECT_NE(blob->hash(), before);
    // A new blob made from a copy of the bytes has no cached hash to fall back on, so equality
    // shows that the hash was computed again from the new content.
    EXPECT_EQ(blob->hash(), ValueBlob::make(Blob(blob->value()))->hash());
    // Another size writes nothing.
    expectError(raised([&] { b->copy(fill, 4); }), "Oktra.BlobPack", "BlobPackErrors", 3,
                "the region b holds 5 bytes, got 4.");
    EXPECT_EQ(blob->value()[168], 1);

    // Writes through the region's array are seen through a pack read from the same blob.
    const auto floats = BlobArray::make(*pack->check("a"));
    EXPECT_EQ(floats->dataCount(), 6u);
    // Fills the cache again, so that the array's write is tested separately from the region's
    // copy.
    const uint64_t hashed = blob->hash();
    // The index counts single floats, not elements of three: 5 is the last of 2 * 3 and lies at
    // byte 144 + 5 * 4 = 164.
    floats->set(5, ValueFloat::make(2.5f));
    EXPECT_NE(blob->hash(), hashed);
    const auto again = BlobArray::make(*BlobPack::fromBlob(blob)->check("a"));
    EXPECT_EQ(ValueFloat::cast(again->at(5))->value(), 2.5f);
    EXPECT_EQ(Endian::loadLittle<float>(blob->value().data() + 144 + 20), 2.5f);
    // Index 6 is one past the end, and a uint8 is not the array's float type; the two faults are
    // told apart by their codes.
    EXPECT_EQ(raised([&] { floats->set(6, ValueFloat::make(1.0f)); }).code(), -2);
    EXPECT_EQ(raised([&] { floats->set(0, ValueUInt8::make(1)); }).code(), 110);
}
