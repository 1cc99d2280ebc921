/*
 * Checks the tools that read and write typed elements in raw blob bytes, and the sharing rules of
 * the blob under them. A layout such as float-3 fixes the element size and the value type; a view
 * reads whole elements, an array reads and writes single components, and an encoder appends
 * elements to a new blob. Views and arrays work on the blob they are given, so a write through one
 * shows in the others. The last two tests cover copies, which share bytes until a write, and
 * pinning, which fixes the bytes at one address.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Oktra_BlobArray.h"
#include "Oktra_BlobEncoder.h"
#include "Oktra_BlobEncoderLayout.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_BlobPackRegion.h"
#include "Oktra_BlobView.h"
#include "Oktra_NumericArray.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using CompositeTest::expectError;
using CompositeTest::ValuePtr;
using TypeTest::raised;

namespace {

std::shared_ptr<ValueBlob> blobOf(Blob bytes) {
    return ValueBlob::make(std::move(bytes));
}

// The length is part of the type: three floats give a vec<float, 3>, which a float-3 encoder takes
// and two floats would not match. Each value must already be of the element type.
std::shared_ptr<ValueVec> vecOf(const std::shared_ptr<const Type>& elementType, const std::vector<ValuePtr>& values) {
    auto vec = ValueVec::make(TypeVec::make(elementType, values.size()));
    for (size_t i = 0; i < values.size(); ++i) vec->set(i, values[i]);
    return vec;
}

}  // namespace

// One component gives the bare scalar type, more give a vec of that length. A half has no value
// type of its own here: its 16 bits travel as a uint16.
TEST(BlobEncoderLayout, GivesTheElementAndValueTypes) {
    struct Case {
        const char* layout;
        const char* elementType;
        const char* valueType;
    };
    const Case cases[] = {
        {"uchar-1", "uint8", "uint8"},         {"half-1", "uint16", "uint16"},
        {"char-2", "int8", "vec<int8, 2>"},    {"ulong-1", "uint64", "uint64"},
        {"float-3", "float", "vec<float, 3>"}, {"double-16", "double", "vec<double, 16>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto encoderLayout = BlobEncoderLayout::make(BlobLayout::parse(c.layout));
        EXPECT_EQ(encoderLayout->elementType()->representation(), c.elementType);
        EXPECT_EQ(encoderLayout->valueType()->representation(), c.valueType);
        EXPECT_EQ(encoderLayout->layout().representation(), c.layout);
    }
}

TEST(BlobEncoderLayout, RefusesLayoutsThePlainConstructorAllows) {
    // Each would divide by a zero element size or read past a table.
    const BlobLayout layouts[] = {BlobLayout(BlobLayout::Float, 0), BlobLayout(11, 1), BlobLayout(-1, 3)};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(std::to_string(layout.dataType()) + "/" + std::to_string(layout.components()));
        expectError(raised([&] { BlobEncoderLayout::make(layout); }), "Oktra.BlobEncoderLayout", "BlobLayoutErrors", 3,
                    "the layout component must be in range [1, 255].");
        // Each tool names itself.
        const std::string message = "the layout component must be in range [1, 255].";
        expectError(raised([&] { BlobView::make(layout, blobOf(Blob(12))); }), "Oktra.BlobView", "BlobLayoutErrors", 3,
                    message);
        expectError(raised([&] { BlobView::make(layout, uint64_t{4}); }), "Oktra.BlobView", "BlobLayoutErrors", 3,
                    message);
        expectError(raised([&] { BlobEncoder::make(layout); }), "Oktra.BlobEncoder", "BlobLayoutErrors", 3, message);
        // The region itself accepts the bad layout, so it is made outside the lambda; the refusal
        // comes from BlobArray::make, which reports Oktra.BlobPack as its component.
        const auto region = BlobPackRegion::make("r", layout, 1, 0, 4, blobOf(Blob(4)));
        expectError(raised([&] { BlobArray::make(*region); }), "Oktra.BlobPack", "BlobLayoutErrors", 3, message);
    }
}

TEST(BlobView, ReadsElementsInPlace) {
    const auto view = BlobView::make(BlobLayout::parse("uchar-3"), blobOf(Blob{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(view->count(), 2u);
    EXPECT_EQ(view->dataCount(), 6u);
    const auto second = ValueVec::cast(view->at(1));
    EXPECT_EQ(second->type()->representation(), "vec<uint8, 3>");
    EXPECT_EQ(second->representation(), "(3, 4, 5)");

    // The two bytes read as 0x3c00, which is 60 * 256 = 15360: the view hands out the bits of the
    // half, not the number they encode.
    const auto half = BlobView::make(BlobLayout::parse("half-1"), blobOf(Blob{0x00, 0x3c}));
    const auto h = half->at(0);
    EXPECT_EQ(h->typeCode(), TypeCode::UInt16);
    EXPECT_EQ(ValueUInt16::cast(h)->value(), 15360);

    // Little-endian components, signed where the data type is.
    const auto shorts = BlobView::make(BlobLayout::parse("short-2"), blobOf(Blob{0xfe, 0xff, 0x34, 0x12}));
    // The bytes fe ff form 0xfffe, which is -2 as a signed 16-bit number, and 34 12 form 0x1234,
    // which is 4660.
    EXPECT_EQ(shorts->at(0)->representation(), "(-2, 4660)");
    const auto doubles = BlobView::make(BlobLayout::parse("double-1"), blobOf(Blob{0, 0, 0, 0, 0, 0, 0xf8, 0x3f}));
    EXPECT_EQ(ValueDouble::cast(doubles->at(0))->value(), 1.5);

    // Writes into the blob made elsewhere show in later reads.
    auto blob = blobOf(Blob(4));
    const auto ints = BlobView::make(BlobLayout::parse("int-1"), blob);
    blob->write(0, Blob{7, 0, 0, 0}.data(), 4);
    EXPECT_EQ(ValueInt32::cast(ints->at(0))->value(), 7);
    EXPECT_EQ(ints->blob(), blob);
}

TEST(BlobView, RefusesBadSizesAndIndexes) {
    // 10 bytes hold two floats and leave 2 over. An empty blob passes the same check, as 0 is a
    // multiple of 4, and gives a view of no elements in which even index 0 is out of range.
    expectError(raised([] { BlobView::make(BlobLayout::parse("float-1"), blobOf(Blob(10))); }), "Oktra.BlobView",
                "BlobLayoutErrors", 0, "the size of the blob 10 is not a multiple of the size of an element 4.");
    const auto empty = BlobView::make(BlobLayout::parse("float-1"), ValueBlob::emptyValue());
    EXPECT_EQ(empty->count(), 0u);
    const Error error = raised([&] { empty->at(0); });
    EXPECT_EQ(error.component(), "Oktra.BlobView");
    EXPECT_EQ(error.code(), -2);
    EXPECT_NE(error.message().find("Oktra::BlobView::at"), std::string::npos);
    // Given a count instead of a blob, make allocates the bytes itself: 3 elements of 4 bytes are
    // 12. The count is spelled as uint64_t to pick that overload.
    const auto three = BlobView::make(BlobLayout::parse("float-1"), uint64_t{3});
    EXPECT_EQ(three->blob()->size(), 12u);
    EXPECT_EQ(raised([&] { three->at(3); }).code(), -2);
    EXPECT_EQ(raised([&] { three->component<float>(3); }).code(), -2);
    // Index 0 is in range, so the type alone causes this refusal: component must be asked for the
    // layout's own number type and does not convert.
    EXPECT_EQ(raised([&] { three->component<double>(0); }).code(), 51);
    // A hand-made region that does not lie in its blob is refused before any read.
    const auto outside = BlobPackRegion::make("r", BlobLayout::parse("int-1"), 2, 4, 8, blobOf(Blob(8)));
    EXPECT_EQ(raised([&] { BlobArray::make(*outside); }).code(), -2);
    // A count whose byte size does not fit in 64 bits allocates nothing.
    EXPECT_EQ(raised([] { BlobView::make(BlobLayout::parse("double-4"), uint64_t{1} << 60); }).code(), 41);
}

// The component index runs over the whole blob and ignores element borders: component 2997 is the
// first of element 999. The floats hold 0 to 2999, all exact in a float, and their sum 4498500 is
// exact in a double, so the comparison needs no tolerance.
TEST(BlobView, ComponentsReadWithoutValues) {
    const uint64_t count = 1000;
    auto blob = ValueBlob::make(count * 12);
    float* floats = reinterpret_cast<float*>(blob->writableData());
    for (uint64_t i = 0; i < count * 3; ++i) floats[i] = static_cast<float>(i);
    const auto view = BlobView::make(BlobLayout::parse("float-3"), blob);
    double sum = 0;
    for (uint64_t i = 0; i < view->dataCount(); ++i) sum += view->component<float>(i);
    EXPECT_EQ(sum, 2999.0 * 3000 / 2);
    EXPECT_EQ(ValueVec::cast(view->at(999))->representation(), "(2997.0, 2998.0, 2999.0)");
}

TEST(BlobEncoder, WritesElementsBackToBack) {
    auto ints = BlobEncoder::make(BlobLayout::parse("int-1"));
    ints->write(ValueInt32::make(1));
    ints->write(ValueInt32::make(-1));
    EXPECT_EQ(ints->endEncoding()->value(), (Blob{0x01, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}));
    // An encoder serves for one blob: after endEncoding both a second end and a further write are
    // refused. The error comes from the binary stream encoder underneath, hence its name in the
    // message.
    const Error ended = raised([&] { ints->endEncoding(); });
    EXPECT_EQ(ended.domain(), "StreamErrors");
    EXPECT_EQ(ended.message(), "Stream is ended [Oktra::StreamBinaryEncoder::endEncoding].");
    EXPECT_EQ(raised([&] { ints->write(ValueInt32::make(2)); }).domain(), "StreamErrors");

    auto pairs = BlobEncoder::make(BlobLayout::parse("ushort-2"));
    pairs->write(vecOf(TypeUInt16::instance(), {ValueUInt16::make(1), ValueUInt16::make(2)}));
    // Two ushorts take exactly 4 bytes: neither a count nor a type is written before the
    // components, so a reader has to know the layout.
    EXPECT_EQ(pairs->endEncoding()->value(), (Blob{1, 0, 2, 0}));

    // A view with the same layout reads back what was written.
    const BlobLayout float3 = BlobLayout::parse("float-3");
    auto points = BlobEncoder::make(float3);
    const auto p = vecOf(TypeFloat::instance(), {ValueFloat::make(1.5f), ValueFloat::make(-2), ValueFloat::make(3)});
    points->write(p);
    points->write(vecOf(TypeFloat::instance(), {ValueFloat::make(0), ValueFloat::make(0), ValueFloat::make(1e30f)}));
    const auto view = BlobView::make(float3, points->endEncoding());
    EXPECT_EQ(view->count(), 2u);
    EXPECT_TRUE(view->at(0)->equal(p));
}

// The value's type must be the layout's value type exactly; a uint8 is not widened to a ushort.
// The check comes before the first byte goes out, so a refused value leaves no partial element and
// the encoder can still be ended, here with an empty blob.
TEST(BlobEncoder, RefusesValuesOfAnotherTypeWritingNothing) {
    auto half = BlobEncoder::make(BlobLayout::parse("ushort-1"));
    const Error error = raised([&] { half->write(ValueUInt8::make(1)); });
    EXPECT_EQ(error.component(), "Oktra.BlobEncoder");
    EXPECT_EQ(error.domain(), "TypeErrors");
    EXPECT_EQ(error.code(), 110);
    auto float3 = BlobEncoder::make(BlobLayout::parse("float-3"));
    EXPECT_EQ(
        raised([&] { float3->write(vecOf(TypeFloat::instance(), {ValueFloat::make(1), ValueFloat::make(2)})); }).code(),
        110);
    EXPECT_EQ(raised([&] { float3->write(nullptr); }).code(), 0);
    EXPECT_TRUE(half->endEncoding()->value().empty());
    EXPECT_TRUE(float3->endEncoding()->value().empty());
}

TEST(BlobArray, ReadsAndWritesComponentsInPlace) {
    const auto array = BlobArray::make(BlobLayout::parse("char-1"), 4);
    EXPECT_EQ(array->dataCount(), 4u);
    EXPECT_EQ(array->blob()->value(), Blob(4, 0));
    // Asking for the hash here makes the blob cache it, so the comparison after the set fails if a
    // write forgets to drop the cached one.
    const uint64_t zeros = array->blob()->hash();
    array->set(0, ValueInt8::make(-1));
    EXPECT_EQ(array->blob()->value()[0], 0xff);
    EXPECT_EQ(ValueInt8::cast(array->at(0))->value(), -1);
    EXPECT_NE(array->blob()->hash(), zeros);  // the cached hash was dropped
    EXPECT_EQ(ValueInt8::cast(array->view()->at(0))->value(), -1);
    EXPECT_EQ(raised([&] { array->set(4, ValueInt8::make(1)); }).code(), -2);
    EXPECT_EQ(raised([&] { array->at(4); }).code(), -2);
    EXPECT_EQ(raised([&] { array->set(0, ValueInt16::make(1)); }).code(), 110);
    EXPECT_EQ(raised([&] { array->set(0, nullptr); }).code(), 0);

    // The index of an array counts components, not elements: 8 bytes of half-2 are 2 elements but
    // 4 components, and component 3 starts at byte 3 * 2 = 6.
    const auto halves = BlobArray::make(BlobView::make(BlobLayout::parse("half-2"), blobOf(Blob(8))));
    EXPECT_EQ(halves->dataCount(), 4u);
    halves->set(3, ValueUInt16::make(0x3c00));
    EXPECT_EQ(halves->blob()->value(), (Blob{0, 0, 0, 0, 0, 0, 0x00, 0x3c}));
    EXPECT_EQ(ValueUInt16::cast(halves->at(3))->value(), 15360);
    // A float is refused too, as it is not rounded to a half; the caller passes the 16 bits as a
    // uint16.
    EXPECT_EQ(raised([&] { halves->set(0, ValueFloat::make(1.5f)); }).code(), 110);
}

// Two elements of two components are made and only the last component is written. For int that is
// 16 bytes with the value at bytes 12 to 15, so a wrong component size or offset shows either in
// the value's bytes or in the zeros before them.
TEST(BlobArray, EveryDataTypeRoundTripsThroughTheBytes) {
    struct Case {
        const char* dataType;
        ValuePtr value;
        Blob littleEndian;
    };
    const Case cases[] = {
        {"uchar", ValueUInt8::make(0xfe), {0xfe}},
        {"ushort", ValueUInt16::make(0x1234), {0x34, 0x12}},
        {"uint", ValueUInt32::make(0xdeadbeef), {0xef, 0xbe, 0xad, 0xde}},
        {"ulong", ValueUInt64::make(0x0102030405060708), {8, 7, 6, 5, 4, 3, 2, 1}},
        {"char", ValueInt8::make(-2), {0xfe}},
        {"short", ValueInt16::make(-2), {0xfe, 0xff}},
        {"int", ValueInt32::make(-2), {0xfe, 0xff, 0xff, 0xff}},
        {"long", ValueInt64::make(-2), {0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"half", ValueUInt16::make(0x3c00), {0x00, 0x3c}},
        {"float", ValueFloat::make(-2.0f), {0, 0, 0, 0xc0}},
        {"double", ValueDouble::make(1.5), {0, 0, 0, 0, 0, 0, 0xf8, 0x3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataType);
        const BlobLayout layout = BlobLayout::make(c.dataType, 2);
        const auto array = BlobArray::make(layout, 2);  // components 0 to 3
        array->set(3, c.value);
        const Blob& bytes = array->blob()->value();
        const uint64_t size = c.littleEndian.size();
        // An assertion that ends the test, because the iterators below would run past the end of a
        // shorter blob.
        ASSERT_EQ(bytes.size(), 4 * size);
        EXPECT_TRUE(std::equal(c.littleEndian.begin(), c.littleEndian.end(), bytes.begin() + 3 * size));
        EXPECT_EQ(std::count(bytes.begin(), bytes.begin() + 3 * size, 0), static_cast<long>(3 * size));
        EXPECT_TRUE(array->at(3)->equal(c.value));
        // Element 1 holds components 2 and 3, so the value written at array index 3 is its second
        // component.
        const auto element = ValueVec::cast(array->view()->at(1));
        EXPECT_TRUE(element->at(1)->equal(c.value));
        // The encoder writes the same bytes for the same element.
        auto encoder = BlobEncoder::make(layout);
        encoder->write(element);
        // Element 1 begins at component 2, hence at byte 2 * size, and runs to the end. The
        // encoder holds that element alone, so its bytes start at 0.
        EXPECT_TRUE(std::equal(bytes.begin() + 2 * size, bytes.end(), encoder->endEncoding()->value().begin()));
    }
}

// A copy, and so an element of a set or a key of a map, never sees a write made through an
// array on the blob it was copied from, nor the blob a write through one on the copy; the
// array's own blob and its views see every write.
TEST(ValueBlob, CopiesKeepTheirBytesWhateverIsWrittenLater) {
    const auto blob = blobOf(Blob{1, 2, 3, 4});
    const auto copied = ValueBlob::cast(Value::copy(blob));
    EXPECT_NE(copied, blob);
    EXPECT_EQ(&copied->value(), &blob->value());  // shared until a write
    EXPECT_TRUE(copied->equal(blob));
    const auto set = ValueSet::make(TypeSet::make(TypeBlob::instance()));
    // The set and the map take the blob while it still holds 1, 2, 3, 4; the write through the
    // array further down must not reach them, or their order and lookups would no longer fit their
    // keys.
    set->add(blob);
    const auto map = ValueMap::make(TypeMap::make(TypeBlob::instance(), TypeInt32::instance()));
    map->set(blob, ValueInt32::make(7));

    const auto array = BlobArray::make(BlobView::make(BlobLayout::parse("uchar-1"), blob));
    array->set(0, ValueUInt8::make(9));
    const auto view = BlobView::make(BlobLayout::parse("uchar-1"), blob);
    EXPECT_EQ(blob->value(), (Blob{9, 2, 3, 4}));
    EXPECT_EQ(ValueUInt8::cast(view->at(0))->value(), 9);
    EXPECT_EQ(copied->value(), (Blob{1, 2, 3, 4}));
    // A new blob with the old bytes serves as the probe: the containers find it by content,
    // whereas the original, now 9, 2, 3, 4, is no longer found.
    const auto before = blobOf(Blob{1, 2, 3, 4});
    EXPECT_TRUE(set->contains(before));
    EXPECT_FALSE(set->contains(blob));
    EXPECT_EQ(ValueInt32::cast(map->at(before))->value(), 7);

    // The element handed out of the set is a copy: writing it leaves the set's element alone.
    const auto element = ValueBlob::cast(set->at(0));
    BlobArray::make(BlobView::make(BlobLayout::parse("uchar-1"), element))->set(1, ValueUInt8::make(0));
    EXPECT_TRUE(set->contains(before));
    EXPECT_EQ(before->hash(), set->at(0)->hash());

    // Writing the copy leaves the blob it came from alone.
    copied->write(3, Blob{5}.data(), 1);
    EXPECT_EQ(copied->value(), (Blob{1, 2, 3, 5}));
    EXPECT_EQ(blob->value(), (Blob{9, 2, 3, 4}));

    // No bytes, nothing to write: the empty blob is its own copy.
    EXPECT_EQ(Value::copy(ValueBlob::emptyValue()), ValueBlob::emptyValue());
}

// A pinned blob (a buffer export) keeps its vector where the export points: a copy made
// meanwhile takes bytes of its own, and writes go in place.
TEST(ValueBlob, PinnedBytesStayInPlaceAndCopiesTakeTheirOwn) {
    const auto blob = blobOf(Blob{1, 2, 3, 4});
    const auto early = ValueBlob::cast(Value::copy(blob));
    // The copy made before shares the vector, so pin first gives the blob one of its own.
    // Otherwise a write through the exported pointer would change the copy as well.
    uint8_t* exported = blob->pin();
    EXPECT_NE(exported, early->value().data());  // pinning unshared the vector
    const auto late = ValueBlob::cast(Value::copy(blob));
    EXPECT_NE(late->value().data(), exported);
    // Unlike a copy, heldBytes hands out the very vector that is pinned, so both writes below show
    // through it. While the pin lasts, this extra holder does not make a write move the blob.
    const std::shared_ptr<const Blob> held = blob->heldBytes();
    exported[0] = 8;
    blob->write(1, Blob{8}.data(), 1);
    EXPECT_EQ(blob->writableData(), exported);
    EXPECT_EQ(held->data(), exported);
    blob->unpin();
    EXPECT_EQ(blob->value(), (Blob{8, 8, 3, 4}));
    EXPECT_EQ(early->value(), (Blob{1, 2, 3, 4}));
    EXPECT_EQ(late->value(), (Blob{1, 2, 3, 4}));

    // Unpinned, a write while a reader holds the bytes moves the blob to a vector of its own.
    blob->write(2, Blob{8}.data(), 1);
    EXPECT_EQ(held->at(2), 3);
    EXPECT_EQ(blob->value(), (Blob{8, 8, 8, 4}));
}
