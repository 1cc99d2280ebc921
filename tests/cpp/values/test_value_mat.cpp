/*
 * Checks the fixed-size matrix value through its default content, indexing, error texts, limits,
 * copying, ordering, hash, bytes and conversion to a vector. The tests build matrices from a type,
 * change cells with set and read the result back as text, where each parenthesised group is one
 * column. One layout underlies it all: cells lie column after column, so the flat index is column
 * * rows + row. Text, hash, written bytes and toVector follow that same order, and a change to it
 * has to change them together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "Oktra_ValueWriter.h"
#include "serialization/value_test_support.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// Goes through Value::create rather than ValueMat::make, so the tests start from the default
// content that a type alone produces. The cast gives back the typed pointer.
std::shared_ptr<ValueMat> matOf(const std::shared_ptr<const Type>& elementType, uint64_t columns, uint64_t rows) {
    return ValueMat::cast(Value::create(TypeMat::make(elementType, columns, rows)));
}

}  // namespace

TEST(ValueMat, DefaultIsTheIdentity) {
    const auto mat = matOf(int32Type(), 3, 2);
    EXPECT_EQ(mat->typeCode(), TypeCode::Mat);
    EXPECT_EQ(mat->size(), 6u);
    // Three columns of two rows: cells (0, 0) and (1, 1) are one, and the third column has no
    // diagonal cell, so it is all zero.
    EXPECT_EQ(mat->representation(), "[(1, 0), (0, 1), (0, 0)]");
    EXPECT_EQ(mat->description(), "[(1, 0), (0, 1), (0, 0)]:mat<int32, 3, 2>");
    EXPECT_EQ(mat->descriptionInNameSpace(NameSpace()), mat->description());

    struct Case {
        // The two empty shapes differ in text: without columns there are no groups, while two
        // columns without rows still print two empty ones.
        uint64_t columns, rows;
        std::string text;
    };
    const Case cases[] = {
        {2, 3, "[(1.0, 0.0, 0.0), (0.0, 1.0, 0.0)]"},
        {3, 2, "[(1.0, 0.0), (0.0, 1.0), (0.0, 0.0)]"},
        {1, 1, "[(1.0)]"},
        {0, 3, "[]"},
        {2, 0, "[(), ()]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(matOf(TypeDouble::instance(), c.columns, c.rows)->representation(), c.text);
    }
}

TEST(ValueMat, IndexesAreColumnMajor) {
    const auto mat = matOf(int32Type(), 2, 3);
    mat->set(5, ValueInt32::make(7));  // flat 5 with 3 rows: column 1, row 2
    EXPECT_EQ(mat->at(1, 2)->representation(), "7");
    // Column 0, row 1 is flat 0 * 3 + 1 = 1, which the next line reads back through the flat form.
    mat->set(0, 1, ValueInt32::make(4));
    EXPECT_EQ(mat->at(1)->representation(), "4");
    EXPECT_EQ(mat->representation(), "[(1, 4, 0), (0, 1, 7)]");
    EXPECT_TRUE(mat->isAValidIndex(5));
    EXPECT_FALSE(mat->isAValidIndex(6));
    const auto element = mat->at(1, 2);
    mat->set(1, 2, ValueInt32::make(8));
    EXPECT_EQ(element->representation(), "7");  // at made a new scalar
}

TEST(ValueMat, OutOfRangeAndSetCheckOrder) {
    const auto mat = matOf(TypeDouble::instance(), 3, 2);
    expectError(raised([&] { mat->at(3, 0); }), "Oktra.ValueMat", "ContainerErrors", -2,
                "Index (3, 0) is out of range [Oktra::ValueMat::at].");
    // Each coordinate is checked by itself. Column 0, row 2 would be flat 0 * 2 + 2 = 2, a valid
    // cell of column 1, so a check of the flat index alone would let it through.
    expectError(raised([&] { mat->at(0, 2); }), "Oktra.ValueMat", "ContainerErrors", -2,
                "Index (0, 2) is out of range [Oktra::ValueMat::at].");
    // A flat index equal to the size shows column = columns, row 0.
    expectError(raised([&] { mat->at(mat->size()); }), "Oktra.ValueMat", "ContainerErrors", -2,
                "Index (3, 0) is out of range [Oktra::ValueMat::at].");

    // The three calls fix the order of the checks in set: null first, then the element type, then
    // the index. Index (9, 9) is out of range in the first two, yet the earlier fault is the one
    // reported.
    expectError(raised([&] { mat->set(9, 9, nullptr); }), "Oktra.ValueMat", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueMat::set].");
    expectError(raised([&] { mat->set(9, 9, ValueInt32::make(1)); }), "Oktra.ValueMat", "TypeErrors", 110,
                "expected double, got int32 [Oktra::ValueMat::set].");
    expectError(raised([&] { mat->set(1, 2, ValueDouble::make(1)); }), "Oktra.ValueMat", "ContainerErrors", -2,
                "Index (1, 2) is out of range [Oktra::ValueMat::set].");
    // A flat index is reported as a pair: 6 with 2 rows gives column 6 / 2 = 3 and row 6 % 2 = 0.
    expectError(raised([&] { mat->set(6, ValueDouble::make(1)); }), "Oktra.ValueMat", "ContainerErrors", -2,
                "Index (3, 0) is out of range [Oktra::ValueMat::set].");
    // None of the refused stores has touched a cell.
    EXPECT_EQ(mat->representation(), "[(1.0, 0.0), (0.0, 1.0), (0.0, 0.0)]");
}

TEST(ValueMat, WithoutRowsNoFlatIndexIsValid) {
    // Without rows a flat index cannot be divided into column and row, so these calls must end in
    // the ordinary range error, with and without columns.
    for (uint64_t columns : {0u, 3u}) {
        const auto mat = matOf(int32Type(), columns, 0);
        EXPECT_EQ(mat->size(), 0u);
        for (uint64_t index : {0u, 1u, 5u}) {
            EXPECT_FALSE(mat->isAValidIndex(index));
            EXPECT_EQ(raised([&] { mat->at(index); }).code(), -2);
            EXPECT_EQ(raised([&] { mat->set(index, ValueInt32::make(1)); }).code(), -2);
        }
    }
}

TEST(ValueMat, RefusesSizesItCannotHold) {
    // 2^32 * 2^32 is 2^64, which wraps to 0 in 64 bits. Unchecked, the matrix would pass for an
    // empty one.
    const uint64_t big = uint64_t(1) << 32;
    expectError(raised([&] { matOf(TypeDouble::instance(), big, big); }), "Oktra.ValueMat", "ContainerErrors", 41,
                "cannot allocate 4294967296 x 4294967296 elements of double [Oktra::ValueMat::make].");
    // The product fits, its bytes do not.
    expectError(raised([&] { matOf(TypeDouble::instance(), uint64_t(1) << 31, uint64_t(1) << 31); }),
                "Oktra.NumericArray", "ContainerErrors", 41,
                "cannot allocate 4611686018427387904 elements of double [Oktra::NumericArray::make].");
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    // Here neither product overflows, yet 2^64 - 1 bytes are refused with the same code. With zero
    // rows the same column count needs no storage and is accepted.
    EXPECT_EQ(raised([&] { matOf(TypeUInt8::instance(), max, 1); }).code(), 41);
    EXPECT_EQ(matOf(TypeUInt8::instance(), max, 0)->size(), 0u);
}

TEST(ValueMat, CopyEqualityAndOrder) {
    const auto mat = matOf(TypeDouble::instance(), 2, 2);
    mat->set(0, 0, ValueDouble::make(5));
    const auto copy = ValueMat::cast(Value::copy(mat));
    EXPECT_NE(copy.get(), mat.get());
    // The copy keeps the overwritten diagonal.
    EXPECT_EQ(copy->representation(), "[(5.0, 0.0), (0.0, 1.0)]");
    EXPECT_TRUE(copy->equal(mat));
    EXPECT_EQ(copy->compare(mat), orderEqual);
    EXPECT_EQ(copy->hash(), mat->hash());
    copy->set(1, 0, ValueDouble::make(3));
    EXPECT_EQ(mat->representation(), "[(5.0, 0.0), (0.0, 1.0)]");
    // The first difference in storage order decides: cell (1, 0) holds 3 in the copy and 0 in the
    // original.
    EXPECT_EQ(copy->compare(mat), orderGreater);
    EXPECT_EQ(mat->compare(copy), orderLess);

    // NaN: never equal; the order is total, so it still sorts with its copy.
    mat->set(1, 1, ValueDouble::make(std::numeric_limits<double>::quiet_NaN()));
    const auto nanCopy = mat->copy();
    EXPECT_FALSE(nanCopy->equal(mat));
    EXPECT_EQ(nanCopy->compare(mat), orderEqual);
    // A matrix equals itself even with a NaN inside, although its copy does not: the same object
    // is equal whatever it holds.
    EXPECT_TRUE(mat->equal(mat));

    // Different mat types: unequal, by runtime id.
    const auto other = matOf(TypeDouble::instance(), 2, 3);
    EXPECT_FALSE(other->equal(mat));
    EXPECT_EQ(other->compare(mat), other->typeMat()->runtimeId().compare(mat->typeMat()->runtimeId()));

    // Against other kinds the content plays no part: a mat sorts before a tuple and after a vec.
    EXPECT_EQ(mat->compare(ValueTuple::make({})), orderLess);
    EXPECT_EQ(mat->compare(ValueVec::make(TypeVec::make(int32Type(), 1))), orderGreater);
    expectError(raised([&] { mat->equal(nullptr); }), "Oktra.ValueMat", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueMat::equal].");
    expectError(raised([&] { mat->compare(nullptr); }), "Oktra.ValueMat", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueMat::compare].");
    expectError(raised([&] { ValueMat::cast(ValueInt32::make(1)); }), "Oktra.ValueMat", "TypeErrors", 110,
                "expected mat, got int32 [Oktra::ValueMat::cast].");
    // The caller supplies the component and the place that appear in the error. The argument is
    // the expected type, the receiver's own type is the one it got.
    expectError(raised([&] { mat->checkType("C", "W", *TypeMat::make(TypeDouble::instance(), 2, 3)); }), "C",
                "TypeErrors", 110, "expected mat<double, 2, 3>, got mat<double, 2, 2> [W].");
}

TEST(ValueMat, HashAndWrittenFormFollowStorageOrder) {
    const auto mat = matOf(TypeUInt16::instance(), 2, 2);
    mat->set(0, 1, ValueUInt16::make(0x0302));
    // The cells in storage order are 1, 0x0302, 0, 1. Folding row by row would swap the middle two
    // and give another sequence.
    EXPECT_EQ(mat->hash(), fold({ValueUInt16::one()->hash(), ValueUInt16::make(0x0302)->hash(),
                                 ValueUInt16::zero()->hash(), ValueUInt16::one()->hash()}));
    auto recorder = std::make_shared<ValueTest::ByteRecorder>();
    ValueWriter::write(mat, recorder);
    // Two bytes per cell with the low byte first, so 0x0302 becomes 2, 3. The eight bytes are the
    // cells alone, with no shape or count before them.
    EXPECT_EQ(recorder->bytes, (std::vector<uint8_t>{1, 0, 2, 3, 0, 0, 1, 0}));
}

TEST(ValueMat, ToVectorRunsColumnByColumn) {
    const auto mat = matOf(int32Type(), 2, 2);
    mat->set(0, 1, ValueInt32::make(2));
    mat->set(1, 0, ValueInt32::make(3));
    const auto vector = mat->toVector();
    // (0, 0), (0, 1), (1, 0), (1, 1)
    EXPECT_EQ(vector->representation(), "[1, 2, 3, 1]");
    // The vector has the very type object that the mat type keeps for its elements, not just an
    // equal one.
    EXPECT_EQ(vector->typeVector().get(), mat->typeMat()->elementsType().get());
    EXPECT_FALSE(vector->isPackSized());
    EXPECT_EQ(matOf(int32Type(), 3, 0)->toVector()->size(), 0u);
}
