/*
 * Checks the array that stores numbers of one kind unboxed and trades them as scalar values. A
 * typed test runs the same steps on ten kinds: set, read, hash, print, direct buffer access, copy
 * and a stream round trip. The plain tests cover empty arrays, the order of the checks in set,
 * floating-point equality against ordering, and refused types and sizes. Operations that can fail
 * take the caller's name, which ends up in the error message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// Stands for the calling operation and shows up in the expected messages, so a text without it
// means the array reported some other place.
constexpr const char* where = "Oktra::Test::op";

// The array is born with its final size and filled by index. A value of another kind would throw
// from set, so the list has to match the type.
std::shared_ptr<NumericArray> arrayOf(const std::shared_ptr<const Type>& type, const std::vector<ValuePtr>& values) {
    auto array = NumericArray::make(type, values.size());
    for (size_t i = 0; i < values.size(); ++i) array->set(where, i, values[i]);
    return array;
}

std::shared_ptr<NumericArray> floats(const std::vector<float>& numbers) {
    std::vector<ValuePtr> values;
    for (float number : numbers) values.push_back(ValueFloat::make(number));
    return arrayOf(TypeFloat::instance(), values);
}

// The ten element kinds: every operation is checked the same way on each.
template <class Scalar>
struct Kind;
// The primary template is only declared, so a scalar added to the list below without a line here
// fails to compile when the test asks for its type. Each use defines one full specialization that
// maps the scalar class to its type object.
#define OKTRA_KIND(Scalar, TypeClass)               \
    template <>                                     \
    struct Kind<Scalar> {                           \
        static std::shared_ptr<const Type> type() { \
            return TypeClass::instance();           \
        }                                           \
    };
OKTRA_KIND(ValueUInt8, TypeUInt8)
OKTRA_KIND(ValueUInt16, TypeUInt16)
OKTRA_KIND(ValueUInt32, TypeUInt32)
OKTRA_KIND(ValueUInt64, TypeUInt64)
OKTRA_KIND(ValueInt8, TypeInt8)
OKTRA_KIND(ValueInt16, TypeInt16)
OKTRA_KIND(ValueInt32, TypeInt32)
OKTRA_KIND(ValueInt64, TypeInt64)
OKTRA_KIND(ValueFloat, TypeFloat)
OKTRA_KIND(ValueDouble, TypeDouble)
#undef OKTRA_KIND

template <class Scalar>
class NumericArrayKinds : public ::testing::Test {};

using Scalars = ::testing::Types<ValueUInt8, ValueUInt16, ValueUInt32, ValueUInt64, ValueInt8, ValueInt16, ValueInt32,
                                 ValueInt64, ValueFloat, ValueDouble>;
// Registers the list for the typed tests, and must come before the first of them; each TYPED_TEST
// body is then built once per scalar class.
TYPED_TEST_SUITE(NumericArrayKinds, Scalars);

}  // namespace

// What every element kind must do alike: zeros at birth, scalars in and out of the right kind,
// the typed buffer, the scalar texts and hashes, a one-call stream round trip, independent copies.
TYPED_TEST(NumericArrayKinds, BehavesAsItsScalars) {
    using Scalar = TypeParam;
    using Number = typename Scalar::NumberType;
    const auto type = Kind<Scalar>::type();
    const auto array = NumericArray::make(type, 3);
    EXPECT_EQ(array->size(), 3u);
    EXPECT_EQ(array->elementTypeCode(), Scalar::code);
    for (uint64_t i = 0; i < 3; ++i) EXPECT_TRUE(array->at(where, i)->equal(Scalar::zero()));

    // 7 fits every kind and the maximum fills the whole width, so a store that cut numbers short
    // would show. For int8 the array becomes (7, 1, 127).
    const std::vector<ValuePtr> values{Scalar::make(Number(7)), Scalar::one(),
                                       Scalar::make(std::numeric_limits<Number>::max())};
    for (uint64_t i = 0; i < 3; ++i) array->set(where, i, values[i]);
    std::vector<uint64_t> hashes;
    std::string texts;
    for (uint64_t i = 0; i < 3; ++i) {
        const auto element = array->at(where, i);
        EXPECT_EQ(element->typeCode(), Scalar::code);
        EXPECT_TRUE(element->equal(values[i]));
        EXPECT_NE(element.get(), values[i].get());  // a new scalar, never the one stored
        hashes.push_back(values[i]->hash());
        texts += (i ? ", " : "") + values[i]->representation();
    }
    // The hash of the array is the fold of the element hashes in order, as if the scalars had been
    // stored as objects.
    EXPECT_EQ(array->hash(), fold(hashes));
    EXPECT_EQ(array->representation(), "(" + texts + ")");
    // The first element is 7 at this point, so the result depends on the element kind and not on
    // the contents.
    EXPECT_TRUE(array->oneValue(where)->equal(Scalar::one()));

    // The pointer leads into the array's own storage, which is why the 9 written through it is
    // seen by at. The word template is required because the type of array depends on the test's
    // parameter.
    Number* numbers = array->template elements<Number>(where);
    EXPECT_EQ(numbers[0], Number(7));
    numbers[0] = Number(9);
    EXPECT_TRUE(array->at(where, 0)->equal(Scalar::make(Number(9))));

    // A copy shares no numbers with its source.
    const auto copy = array->copy();
    EXPECT_TRUE(copy->equal(where, *array));
    copy->set(where, 1, Scalar::zero());
    EXPECT_TRUE(array->at(where, 1)->equal(Scalar::one()));
    EXPECT_EQ(copy->elementType().get(), array->elementType().get());

    // All elements go through one array call each way; no count is written.
    const auto encoder = StreamBinaryCodec::instance()->createEncoder();
    array->write(where, *encoder);
    const Blob blob = encoder->endEncoding();
    EXPECT_EQ(blob.size(), 3 * sizeof(Number));
    // The stream carries the bare numbers, 3 bytes for int8 and 24 for double, so the reader must
    // already have an array of the right type and size before it calls read.
    const auto decoded = NumericArray::make(type, 3);
    decoded->read(where, *StreamBinaryCodec::instance()->createDecoder(blob));
    EXPECT_TRUE(decoded->equal(where, *array));
    EXPECT_EQ(decoded->compare(where, *array), orderEqual);
}

TEST(NumericArray, EmptyArray) {
    const auto empty = NumericArray::make(TypeUInt8::instance(), 0);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_FALSE(empty->isAValidIndex(0));
    EXPECT_EQ(empty->representation(), "()");
    EXPECT_EQ(empty->hash(), 0u);
    const auto other = NumericArray::make(TypeUInt8::instance(), 0);
    EXPECT_TRUE(empty->equal(where, *other));
    EXPECT_EQ(empty->compare(where, *other), orderEqual);
    // The index error, never "container is empty".
    expectError(raised([&] { empty->at(where, 0); }), "Oktra.NumericArray", "ContainerErrors", -2,
                "Index 0 is out of range [Oktra::Test::op].");
    EXPECT_TRUE(empty->copy()->equal(where, *empty));
}

// Index 9 is out of range in the first two calls, yet the null and then the type are reported: the
// index is looked at last. The final line shows that none of the refused calls changed a number.
TEST(NumericArray, SetChecksNullThenTypeThenIndex) {
    const auto array = arrayOf(TypeUInt8::instance(), {ValueUInt8::make(4), ValueUInt8::make(5)});
    expectError(raised([&] { array->set(where, 9, nullptr); }), "Oktra.NumericArray", "ContainerErrors", 0,
                "Unexpected null value [Oktra::Test::op].");
    // No conversion between numeric kinds, even when the number would fit.
    expectError(raised([&] { array->set(where, 9, ValueUInt16::make(1)); }), "Oktra.NumericArray", "TypeErrors", 110,
                "expected uint8, got uint16 [Oktra::Test::op].");
    expectError(raised([&] { array->set(where, 0, ValueUInt16::make(1)); }), "Oktra.NumericArray", "TypeErrors", 110,
                "expected uint8, got uint16 [Oktra::Test::op].");
    expectError(raised([&] { array->set(where, 2, ValueUInt8::make(1)); }), "Oktra.NumericArray", "ContainerErrors", -2,
                "Index 2 is out of range [Oktra::Test::op].");
    EXPECT_EQ(array->representation(), "(4, 5)");
}

TEST(NumericArray, FloatEqualityIsIEEEAndOrderIsTotal) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto plusZero = floats({0.0f});
    const auto minusZero = floats({-0.0f});
    EXPECT_TRUE(plusZero->equal(where, *minusZero));
    EXPECT_EQ(plusZero->compare(where, *minusZero), orderEqual);
    // Equal arrays must hash alike, so the sign of zero may not reach the hash although the bits
    // of the two zeros differ.
    EXPECT_EQ(plusZero->hash(), minusZero->hash());

    const auto nanArray = floats({nan});
    const auto otherNan = floats({nan});
    EXPECT_FALSE(nanArray->equal(where, *otherNan));
    // An array compared with itself is equal even though its NaN is not equal to itself; the
    // identity of the object decides before any number is read.
    EXPECT_TRUE(nanArray->equal(where, *nanArray));  // the same object
    // compare sorts NaN after every number and with NaN, so ordered containers stay consistent.
    EXPECT_EQ(nanArray->compare(where, *otherNan), orderEqual);
    EXPECT_EQ(nanArray->compare(where, *floats({1.0f})), orderGreater);
    EXPECT_EQ(floats({1.0f})->compare(where, *nanArray), orderLess);
    // The first elements tie, so the second decides, and NaN ranks above 2.
    EXPECT_EQ(floats({1.0f, nan})->compare(where, *floats({1.0f, 2.0f})), orderGreater);
}

TEST(NumericArray, OrderOfIntegersAndCounts) {
    struct Case {
        std::shared_ptr<NumericArray> left, right;
        int order;
    };
    // Read with the wrong sign, -1 would be 255 and 255 would be -1, turning the first two results
    // around. The smallest int64 catches an order found by subtraction, since 0 minus it
    // overflows, and one cut to 32 bits, where it would look like 0.
    const Case cases[] = {
        {arrayOf(TypeInt8::instance(), {ValueInt8::make(-1)}), arrayOf(TypeInt8::instance(), {ValueInt8::make(1)}),
         orderLess},
        {arrayOf(TypeUInt8::instance(), {ValueUInt8::make(255)}), arrayOf(TypeUInt8::instance(), {ValueUInt8::make(1)}),
         orderGreater},
        {arrayOf(TypeInt64::instance(), {ValueInt64::make(std::numeric_limits<int64_t>::min())}),
         arrayOf(TypeInt64::instance(), {ValueInt64::make(0)}), orderLess},
        // More elements is greater whatever the numbers.
        {arrayOf(TypeInt32::instance(), {ValueInt32::make(0), ValueInt32::make(0), ValueInt32::make(0)}),
         arrayOf(TypeInt32::instance(), {ValueInt32::make(9), ValueInt32::make(9)}), orderGreater},
        {arrayOf(TypeUInt32::instance(), {ValueUInt32::make(1), ValueUInt32::make(2)}),
         arrayOf(TypeUInt32::instance(), {ValueUInt32::make(1), ValueUInt32::make(3)}), orderLess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left->representation() + " vs " + c.right->representation());
        EXPECT_EQ(c.left->compare(where, *c.right), c.order);
        // The order constants lie evenly around 1, so 2 - order swaps less and greater. Each pair
        // is thus checked from both sides.
        EXPECT_EQ(c.right->compare(where, *c.left), 2 - c.order);
        EXPECT_FALSE(c.left->equal(where, *c.right));
    }
}

TEST(NumericArray, TypedAccessOfAnotherElementType) {
    const auto array = floats({1.0f});
    expectError(raised([&] { array->doubles(where); }), "Oktra.NumericArray", "TypeErrors", 51,
                "expected element type double, got float for Oktra::Test::op.");
    EXPECT_NE(array->floats(where), nullptr);
    const auto doubles = NumericArray::make(TypeDouble::instance(), 1);
    // Arrays of different element types are refused by equal and compare, whereas a different
    // count just gives unequal. The receiver's type is the expected one in the message.
    expectError(raised([&] { array->equal(where, *doubles); }), "Oktra.NumericArray", "TypeErrors", 51,
                "expected element type float, got double for Oktra::Test::op.");
    expectError(raised([&] { array->compare(where, *doubles); }), "Oktra.NumericArray", "TypeErrors", 51,
                "expected element type float, got double for Oktra::Test::op.");
}

TEST(NumericArray, RefusesWhatItCannotHold) {
    expectError(raised([&] { NumericArray::make(stringType(), 1); }), "Oktra.NumericArray", "PanicErrors", 0,
                "Panic: unhandled type string [Oktra::NumericArray::make].");
    // The byte size overflows; then sizes that fit in 64 bits but in no address space.
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    // max / 4 is 2^62 - 1, and times 8 bytes that is 2^65 - 8, too large for 64 bits. The two
    // sizes after it, 2^64 - 1 and 2^63 bytes, do fit, so there the failed allocation itself has
    // to end in the same code 41.
    expectError(raised([&] { NumericArray::make(TypeDouble::instance(), max / 4); }), "Oktra.NumericArray",
                "ContainerErrors", 41,
                "cannot allocate 4611686018427387903 elements of double [Oktra::NumericArray::make].");
    EXPECT_EQ(raised([&] { NumericArray::make(TypeInt8::instance(), max); }).code(), 41);
    EXPECT_EQ(raised([&] { NumericArray::make(TypeUInt16::instance(), uint64_t(1) << 62); }).code(), 41);
}
