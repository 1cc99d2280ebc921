/*
 * Pins down the observable behaviour of the fixed-length ValueVec: its texts and hash, which check
 * fails first, equality and ordering, the independence of copies, its written bytes and its
 * conversion to a vector. The tests build their values afresh through vecOf, ValueVec::make or
 * Value::create and share no state. Failures are caught by raised and compared by expectError down
 * to the full message, so rewording a message or moving a check in ValueVec shows up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_ValueWriter.h"
#include "serialization/value_test_support.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// The list gives the length, so the vec starts as zeros of that size and set then replaces one
// slot after another. A value of another type than elementType makes set raise.
std::shared_ptr<ValueVec> vecOf(const std::shared_ptr<const Type>& elementType, const std::vector<ValuePtr>& values) {
    auto vec = ValueVec::cast(Value::create(TypeVec::make(elementType, values.size())));
    for (size_t i = 0; i < values.size(); ++i) vec->set(i, values[i]);
    return vec;
}

}  // namespace

TEST(ValueVec, DefaultIsZerosAndEmptyVecFailsEveryIndex) {
    const auto vec = vecOf(int32Type(), {ValueInt32::make(1), ValueInt32::make(2), ValueInt32::make(3)});
    EXPECT_EQ(vec->typeCode(), TypeCode::Vec);
    EXPECT_EQ(vec->size(), 3u);
    EXPECT_EQ(vec->representation(), "(1, 2, 3)");
    EXPECT_EQ(vec->description(), "(1, 2, 3):vec<int32, 3>");
    EXPECT_EQ(vec->descriptionInNameSpace(NameSpace()), "(1, 2, 3):vec<int32, 3>");
    // Only the element hashes go into the expectation, not the vec's type. That is what lets the
    // result of toVector hash alike in the last test.
    EXPECT_EQ(vec->hash(),
              fold({ValueInt32::make(1)->hash(), ValueInt32::make(2)->hash(), ValueInt32::make(3)->hash()}));
    EXPECT_EQ(Value::create(TypeVec::make(TypeDouble::instance(), 2))->representation(), "(0.0, 0.0)");

    const auto empty = ValueVec::make(TypeVec::make(TypeUInt8::instance(), 0));
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(empty->representation(), "()");
    EXPECT_EQ(empty->hash(), 0u);
    EXPECT_FALSE(empty->isAValidIndex(0));
    // Element access reports under Oktra.NumericArray, while equal, compare and cast report under
    // Oktra.ValueVec. The bracketed location names ValueVec in both cases.
    expectError(raised([&] { empty->at(0); }), "Oktra.NumericArray", "ContainerErrors", -2,
                "Index 0 is out of range [Oktra::ValueVec::at].");
}

TEST(ValueVec, SetIsExactAboutTheElementType) {
    const auto vec = ValueVec::make(TypeVec::make(TypeDouble::instance(), 3));
    // Index 7 is out of range too, so this shows that the null check comes before the index check.
    // ValueVector::set has the opposite order.
    expectError(raised([&] { vec->set(7, nullptr); }), "Oktra.NumericArray", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueVec::set].");
    // An int32 1 is not widened to 1.0; the value must already be a double.
    expectError(raised([&] { vec->set(0, ValueInt32::make(1)); }), "Oktra.NumericArray", "TypeErrors", 110,
                "expected double, got int32 [Oktra::ValueVec::set].");
    expectError(raised([&] { vec->set(3, ValueDouble::make(1)); }), "Oktra.NumericArray", "ContainerErrors", -2,
                "Index 3 is out of range [Oktra::ValueVec::set].");
    // The three refused sets must have written nothing.
    EXPECT_EQ(vec->representation(), "(0.0, 0.0, 0.0)");

    // at hands out a new scalar: later sets do not reach it.
    vec->set(1, ValueDouble::make(2.5));
    const auto before = vec->at(1);
    vec->set(1, ValueDouble::make(4.0));
    EXPECT_EQ(before->representation(), "2.5");
    EXPECT_EQ(vec->at(1)->representation(), "4.0");
}

TEST(ValueVec, EqualityAndOrder) {
    const auto floats = vecOf(TypeFloat::instance(), {ValueFloat::make(1), ValueFloat::make(2)});
    const auto doubles = vecOf(TypeDouble::instance(), {ValueDouble::make(1), ValueDouble::make(2)});
    // Different vec types: unequal, ordered by their runtime ids, not by the numbers.
    EXPECT_FALSE(floats->equal(doubles));
    const int byId = floats->typeVec()->runtimeId().compare(doubles->typeVec()->runtimeId());
    EXPECT_EQ(floats->compare(doubles), byId);
    // Swapping the operands mirrors the result: 2 - byId turns 0 into 2 and 2 into 0. This relies
    // on the order codes being 0, 1 and 2 with equal in the middle.
    EXPECT_EQ(doubles->compare(floats), 2 - byId);

    const auto one = vecOf(int32Type(), {ValueInt32::make(1), ValueInt32::make(5)});
    const auto two = vecOf(int32Type(), {ValueInt32::make(2), ValueInt32::make(0)});
    // The first differing element decides: 1 against 2 gives less, and the later 5 against 0 no
    // longer matters.
    EXPECT_EQ(one->compare(two), orderLess);
    EXPECT_EQ(two->compare(one), orderGreater);
    EXPECT_FALSE(one->equal(two));
    EXPECT_TRUE(one->equal(vecOf(int32Type(), {ValueInt32::make(1), ValueInt32::make(5)})));

    // Other kinds by type code: 17 after int32 (8), before tuple (19).
    EXPECT_EQ(one->compare(ValueInt32::make(1)), orderGreater);
    EXPECT_EQ(one->compare(ValueTuple::make({})), orderLess);
    EXPECT_FALSE(one->equal(ValueInt32::make(1)));
    expectError(raised([&] { one->equal(nullptr); }), "Oktra.ValueVec", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueVec::equal].");
    expectError(raised([&] { one->compare(nullptr); }), "Oktra.ValueVec", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueVec::compare].");
}

TEST(ValueVec, CastCheckTypeAndCopy) {
    const auto vec = vecOf(int32Type(), {ValueInt32::make(1), ValueInt32::make(2)});
    EXPECT_EQ(ValueVec::cast(vec).get(), vec.get());
    expectError(raised([&] { ValueVec::cast(ValueInt32::make(1)); }), "Oktra.ValueVec", "TypeErrors", 110,
                "expected vec, got int32 [Oktra::ValueVec::cast].");
    vec->checkType("C", "W", *TypeVec::make(int32Type(), 2));
    // The length is part of the type, so a vec of two fails against a vec of three with the same
    // element type. The first two arguments of checkType end up in the error, "C" as its source
    // and "W" as the bracketed location.
    expectError(raised([&] { vec->checkType("C", "W", *TypeVec::make(int32Type(), 3)); }), "C", "TypeErrors", 110,
                "expected vec<int32, 3>, got vec<int32, 2> [W].");

    const auto copy = ValueVec::cast(Value::copy(vec));
    EXPECT_NE(copy.get(), vec.get());
    // The numbers live in the numeric array, so a new ValueVec alone is not enough: with a shared
    // array, the set of 9 below would change the original as well.
    EXPECT_NE(copy->numericArray().get(), vec->numericArray().get());
    EXPECT_TRUE(copy->equal(vec));
    EXPECT_EQ(copy->hash(), vec->hash());
    copy->set(0, ValueInt32::make(9));
    EXPECT_EQ(vec->representation(), "(1, 2)");
    EXPECT_EQ(copy->representation(), "(9, 2)");
}

TEST(ValueVec, WrittenAsOneArrayWithoutCount) {
    const auto vec = vecOf(TypeFloat::instance(), {ValueFloat::make(1.0f), ValueFloat::make(2.0f)});
    auto recorder = std::make_shared<ValueTest::ByteRecorder>();
    ValueWriter::write(vec, recorder);
    // 1.0f is 0x3F800000 and 2.0f is 0x40000000, each written low byte first. Eight bytes for two
    // floats leave no room for a count.
    EXPECT_EQ(recorder->bytes, (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40}));

    // What a reader does: a zero vec of the type, filled by one array read.
    const auto encoder = StreamBinaryCodec::instance()->createEncoder();
    ValueWriter::write(vec, std::static_pointer_cast<StreamWriting>(encoder));
    const Blob blob = encoder->endEncoding();
    // With no count in the stream, the reader has to know the type beforehand: it supplies both
    // the length, 2, and the element type.
    const auto read = ValueVec::make(vec->typeVec());
    read->numericArray()->read("Oktra::Test::read", *StreamBinaryCodec::instance()->createDecoder(blob));
    EXPECT_TRUE(read->equal(vec));
}

TEST(ValueVec, ToVectorHoldsTheNumbersInOrder) {
    const auto vec = vecOf(TypeInt16::instance(), {ValueInt16::make(1), ValueInt16::make(2), ValueInt16::make(3)});
    const auto vector = vec->toVector();
    // elementsType gives the vector type that goes with the vec, not the type of one element. The
    // comparison is by pointer, so toVector has to use that very object.
    EXPECT_EQ(vector->typeVector().get(), vec->typeVec()->elementsType().get());
    EXPECT_FALSE(vector->isPackSized());
    EXPECT_EQ(vector->representation(), "[1, 2, 3]");
    EXPECT_EQ(vector->at(2)->typeCode(), TypeCode::Int16);
    // Alike in hash, apart in kind: the vec (17) sorts before the vector (21).
    EXPECT_EQ(vector->hash(), vec->hash());
    EXPECT_FALSE(vec->equal(vector));
    EXPECT_EQ(vec->compare(vector), orderLess);
    EXPECT_EQ(ValueVec::make(TypeVec::make(TypeUInt8::instance(), 0))->toVector()->size(), 0u);
}
