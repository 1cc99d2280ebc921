/*
 * Runs one set of list tests against each way a ValueVector can store its elements, then tests
 * what differs between the stores. The parameterized tests take a StoreKind from storeKinds, build
 * vectors through the fixture's make and expect the same results, error texts and written bytes.
 * The plain tests after them cover the choice of store, object sharing in the generic store, the
 * bytes and searches of the packed one, and the bulk paths that skip single-value appends. An
 * entry added to storeKinds joins both the parameterized runs and the loops that pair one store
 * with another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oktra_Serialization.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_ValueVectorStoreSized.h"
#include "Oktra_ValueWriter.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

std::shared_ptr<const TypeVector> vectorOf(std::shared_ptr<const Type> elementType) {
    return TypeVector::make(std::move(elementType));
}

ValuePtr i32(int32_t number) {
    return ValueInt32::make(number);
}

// Gives two lowercase digits per byte, high half first, with a space between bytes: 10 and 20
// become "0a 14". No bytes give an empty text.
std::string hexOf(const Blob& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Uses a fresh encoder per call, so two results can be compared byte for byte. endEncoding hands
// out the bytes and therefore has to follow the write.
Blob encoded(const ValuePtr& value, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const auto encoder = codec->createEncoder();
    ValueWriter::write(value, encoder);
    return encoder->endEncoding();
}

// The three ways a vector can keep its elements; every list operation must behave the same in
// each, down to the texts of its errors.
struct StoreKind {
    // Becomes the last part of the test names, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // What is asked of ValueVector::make. The fixture also expects it to be granted, so an entry
    // with true needs a codec that gives the tested element types a fixed size.
    bool packSized;
    // A function, so the codec instance is fetched when a test runs and not while the static table
    // below is being initialised.
    std::function<std::shared_ptr<StreamCodecInstancing>()> codec;
};

const StoreKind storeKinds[] = {
    {"Generic", false, [] { return StreamBinaryCodec::instance(); }},
    {"PackedBinary", true, [] { return StreamBinaryCodec::instance(); }},
    {"PackedTokenBinary", true, [] { return StreamTokenBinaryCodec::instance(); }},
};

// Builds vectors in the store of the current parameter, so that a test body can be written once
// for all the entries of storeKinds.
class ValueVectorStores : public ::testing::TestWithParam<StoreKind> {
protected:
    // make falls back to the generic store without an error when the element type cannot be
    // packed. The expectation catches that; otherwise a packed run could quietly test the generic
    // store.
    std::shared_ptr<ValueVector> make(std::shared_ptr<const Type> elementType = int32Type()) const {
        auto vector = ValueVector::make(vectorOf(std::move(elementType)), GetParam().packSized, GetParam().codec());
        EXPECT_EQ(vector->isPackSized(), GetParam().packSized);
        return vector;
    }
    // Fills the vector by single appends, not by appendNumbers, so the elements take the ordinary
    // checked path in every store.
    std::shared_ptr<ValueVector> make(const std::vector<int32_t>& numbers) const {
        auto vector = make();
        for (int32_t number : numbers) vector->append(i32(number));
        return vector;
    }
};

void expectContainerError(const Error& error, int64_t code, const std::string& message) {
    expectError(error, "Oktra.ValueVector", "ContainerErrors", code, message);
}

TEST_P(ValueVectorStores, EmptyVector) {
    const auto vector = make();
    EXPECT_TRUE(vector->empty());
    EXPECT_EQ(vector->size(), 0u);
    EXPECT_FALSE(vector->isAValidIndex(0));
    EXPECT_EQ(vector->representation(), "[]");
    EXPECT_EQ(vector->description(), "[]:vector<int32>");
    EXPECT_EQ(vector->hash(), 0u);

    const struct {
        const char* operation;
        std::function<void()> call;
    } emptyCases[] = {
        {"at", [&] { vector->at(0); }},
        {"front", [&] { vector->front(); }},
        {"back", [&] { vector->back(); }},
        {"set", [&] { vector->set(0, i32(1)); }},
        {"pop", [&] { vector->pop(0); }},
        // The emptiness is reported before the null value.
        {"set", [&] { vector->set(5, nullptr); }},
    };
    // The operation name is spliced into the expected location. Both set rows therefore expect the
    // same text, although one passes index 0 with a value and the other index 5 with null.
    for (const auto& c : emptyCases)
        expectContainerError(raised(c.call), -2,
                             std::string("container is empty [Oktra::ValueVector::") + c.operation + "].");
    // exchange checks indexes only.
    expectContainerError(raised([&] { vector->exchange(0, 0); }), -2,
                         "Index 0 is out of range [Oktra::ValueVector::exchange].");

    // insert has no emptiness check: its index may equal the size, so 0 is valid here.
    vector->insert(0, i32(4));
    EXPECT_EQ(vector->representation(), "[4]");
}

TEST_P(ValueVectorStores, ListOperations) {
    const auto vector = make({1, 2, 3});
    EXPECT_EQ(vector->representation(), "[1, 2, 3]");
    vector->insert(0, i32(0));
    vector->insert(vector->size(), i32(9));  // insert at the size appends
    // Step by step: inserting 0 in front gives [0, 1, 2, 3], then 9 goes to the end, and 7 lands
    // before the element that was at index 2, giving [0, 1, 7, 2, 3, 9].
    vector->insert(2, i32(7));
    EXPECT_EQ(vector->representation(), "[0, 1, 7, 2, 3, 9]");
    EXPECT_EQ(vector->front()->representation(), "0");
    EXPECT_EQ(vector->back()->representation(), "9");
    EXPECT_EQ(vector->at(2)->description(), "7:int32");

    vector->set(1, i32(-5));
    // pop returns the removed element and closes the gap. After the set the vector is [0, -5, 7,
    // 2, 3, 9], and removing index 0 moves the rest down by one.
    EXPECT_EQ(vector->pop(0)->representation(), "0");
    EXPECT_EQ(vector->representation(), "[-5, 7, 2, 3, 9]");
    vector->exchange(0, 4);
    // Exchanging a position with itself is allowed and changes nothing.
    vector->exchange(2, 2);
    EXPECT_EQ(vector->representation(), "[9, 7, 2, 3, -5]");

    vector->append(i32(7));
    // The vector is now [9, 7, 2, 3, -5, 7]. index gives the first match, 1, while count sees both
    // sevens.
    EXPECT_EQ(vector->index(i32(7)), 1u);
    EXPECT_EQ(vector->index(i32(100)), std::nullopt);
    EXPECT_EQ(vector->count(i32(7)), 2u);
    EXPECT_EQ(vector->count(i32(100)), 0u);
    vector->remove(i32(7));  // the first match only
    EXPECT_EQ(vector->representation(), "[9, 2, 3, -5, 7]");
    EXPECT_EQ(vector->size(), 5u);
    EXPECT_TRUE(vector->isAValidIndex(4));
    EXPECT_FALSE(vector->isAValidIndex(5));

    vector->clear();
    EXPECT_TRUE(vector->empty());
    EXPECT_EQ(vector->representation(), "[]");
}

// Each case runs against [1, 2, 3] and must fail with exactly this error, leaving it unchanged.
TEST_P(ValueVectorStores, ChecksInOrder) {
    // One vector serves all the rows, so a row that changed it would spoil those after it. That is
    // why the contents are compared after each call.
    const auto vector = make({1, 2, 3});
    // The number is the same as an element's, but the type is int64: element types must match
    // exactly and nothing is converted.
    const ValuePtr wrong = ValueInt64::make(1);
    // Left empty on purpose for the extend row: the types must be checked even when there is no
    // element to append.
    const auto otherType = ValueVector::make(vectorOf(int64Type()), false, StreamBinaryCodec::instance());
    // Rows with two faults fix the order of the checks. insert(4, nullptr) reports the index,
    // while insert(3, nullptr) reports the null, because 3 equals the size and is a valid place to
    // insert. exchange(3, 9) names 3, so the first index is checked first.
    const struct {
        std::function<void()> call;
        const char* domain;
        int64_t code;
        const char* message;
    } cases[] = {
        {[&] { vector->at(3); }, "ContainerErrors", -2, "Index 3 is out of range [Oktra::ValueVector::at]."},
        {[&] { vector->pop(3); }, "ContainerErrors", -2, "Index 3 is out of range [Oktra::ValueVector::pop]."},
        // The index is checked before the value.
        {[&] { vector->set(3, nullptr); }, "ContainerErrors", -2, "Index 3 is out of range [Oktra::ValueVector::set]."},
        {[&] { vector->set(0, nullptr); }, "ContainerErrors", 0, "Unexpected null value [Oktra::ValueVector::set]."},
        {[&] { vector->set(0, wrong); }, "TypeErrors", 110, "expected int32, got int64 [Oktra::ValueVector::set]."},
        {[&] { vector->insert(4, nullptr); }, "ContainerErrors", -2,
         "Index 4 is out of range [Oktra::ValueVector::insert]."},
        {[&] { vector->insert(3, nullptr); }, "ContainerErrors", 0,
         "Unexpected null value [Oktra::ValueVector::insert]."},
        {[&] { vector->insert(0, wrong); }, "TypeErrors", 110,
         "expected int32, got int64 [Oktra::ValueVector::insert]."},
        {[&] { vector->append(nullptr); }, "ContainerErrors", 0, "Unexpected null value [Oktra::ValueVector::append]."},
        {[&] { vector->append(wrong); }, "TypeErrors", 110, "expected int32, got int64 [Oktra::ValueVector::append]."},
        {[&] { vector->exchange(3, 9); }, "ContainerErrors", -2,
         "Index 3 is out of range [Oktra::ValueVector::exchange]."},
        {[&] { vector->exchange(0, 9); }, "ContainerErrors", -2,
         "Index 9 is out of range [Oktra::ValueVector::exchange]."},
        {[&] { vector->index(nullptr); }, "ContainerErrors", 0, "Unexpected null value [Oktra::ValueVector::index]."},
        {[&] { vector->index(wrong); }, "TypeErrors", 110, "expected int32, got int64 [Oktra::ValueVector::index]."},
        {[&] { vector->count(nullptr); }, "ContainerErrors", 0, "Unexpected null value [Oktra::ValueVector::count]."},
        {[&] { vector->count(wrong); }, "TypeErrors", 110, "expected int32, got int64 [Oktra::ValueVector::count]."},
        // remove reports its value checks under index's location.
        {[&] { vector->remove(nullptr); }, "ContainerErrors", 0, "Unexpected null value [Oktra::ValueVector::index]."},
        {[&] { vector->remove(wrong); }, "TypeErrors", 110, "expected int32, got int64 [Oktra::ValueVector::index]."},
        {[&] { vector->remove(i32(5)); }, "ContainerErrors", 20, "5 not in container [Oktra::ValueVector::remove]."},
        {[&] { vector->extend(nullptr); }, "ContainerErrors", 0, "Unexpected null value [Oktra::ValueVector::extend]."},
        {[&] { vector->extend(otherType); }, "TypeErrors", 110,
         "expected vector<int32>, got vector<int64> [Oktra::ValueVector::extend]."},
    };
    for (const auto& c : cases) {
        const Error error = raised(c.call);
        expectError(error, "Oktra.ValueVector", c.domain, c.code, c.message);
        EXPECT_EQ(vector->representation(), "[1, 2, 3]") << c.message;
    }
}

TEST_P(ValueVectorStores, ExtendAndResize) {
    const auto vector = make({1, 2});
    // The number of elements to append must be settled before the first is added. A loop that
    // followed the growing size would never end; here two elements become four.
    vector->extend(vector);
    EXPECT_EQ(vector->representation(), "[1, 2, 1, 2]");

    // Every other store kind, and another codec, meet through values.
    for (const auto& kind : storeKinds) {
        const auto other = ValueVector::make(vectorOf(int32Type()), kind.packSized, kind.codec());
        other->append(i32(8));
        other->append(i32(9));
        const auto target = make({1});
        target->extend(other);
        EXPECT_EQ(target->representation(), "[1, 8, 9]") << kind.name;
        EXPECT_EQ(other->representation(), "[8, 9]") << kind.name;
    }

    const auto sized = make();
    // New positions hold the default of the element type, which is 0 for int32.
    sized->resize(3);
    EXPECT_EQ(sized->representation(), "[0, 0, 0]");
    sized->set(0, i32(4));
    // Shrinking drops elements from the end, so the 4 at index 0 stays.
    sized->resize(1);
    EXPECT_EQ(sized->representation(), "[4]");
    sized->resize(0);
    EXPECT_TRUE(sized->empty());

    sized->reserve(10);
    // reserve may allocate more than asked, hence the lower bound. shrinkToFit is held to the
    // exact size, 1.
    EXPECT_GE(sized->capacity(), 10u);
    sized->append(i32(1));
    sized->shrinkToFit();
    EXPECT_EQ(sized->capacity(), 1u);
    // A length no store can hold is refused before any byte count could wrap.
    EXPECT_THROW(sized->reserve(std::numeric_limits<uint64_t>::max()), std::length_error);
    EXPECT_THROW(sized->resize(std::numeric_limits<uint64_t>::max()), std::length_error);
    EXPECT_EQ(sized->representation(), "[1]");
}

TEST_P(ValueVectorStores, TextsHashEqualAndCompare) {
    const auto vector = make({1, 2, 3});
    EXPECT_EQ(vector->description(), "[1, 2, 3]:vector<int32>");
    EXPECT_EQ(vector->hash(), fold({i32(1)->hash(), i32(2)->hash(), i32(3)->hash()}));

    // Equal contents are equal, and hash alike, whatever the stores.
    for (const auto& kind : storeKinds) {
        const auto other = ValueVector::make(vectorOf(int32Type()), kind.packSized, kind.codec());
        for (int32_t n : {1, 2, 3}) other->append(i32(n));
        EXPECT_TRUE(vector->equal(other)) << kind.name;
        EXPECT_TRUE(other->equal(vector)) << kind.name;
        EXPECT_EQ(vector->compare(other), orderEqual) << kind.name;
        EXPECT_EQ(vector->hash(), other->hash()) << kind.name;
    }

    // At equal length the first difference decides: index 0 is the same, then 2 is less than 3.
    EXPECT_EQ(make({1, 2})->compare(make({1, 3})), orderLess);
    EXPECT_EQ(make({1, 3})->compare(make({1, 2})), orderGreater);
    // The shorter vector is less whatever its elements.
    EXPECT_EQ(make({9, 9})->compare(make({1, 1, 1})), orderLess);
    EXPECT_FALSE(make({1, 2})->equal(make({1, 2, 3})));
    EXPECT_FALSE(make({1, 2})->equal(make({2, 1})));
    EXPECT_TRUE(vector->equal(vector));

    // Another kind orders by type code; a null other raises.
    EXPECT_EQ(vector->compare(i32(1)), orderGreater);
    EXPECT_FALSE(vector->equal(i32(1)));
    expectContainerError(raised([&] { vector->equal(nullptr); }), 0,
                         "Unexpected null value [Oktra::ValueVector::equal].");
    expectContainerError(raised([&] { vector->compare(nullptr); }), 0,
                         "Unexpected null value [Oktra::ValueVector::compare].");
}

TEST_P(ValueVectorStores, CopyIsIndependent) {
    const auto vector = make({1, 2});
    const auto copied = ValueVector::cast(Value::copy(vector));
    EXPECT_NE(copied.get(), vector.get());
    // A copy keeps the kind of store, so copying a packed vector does not turn it into a generic
    // one.
    EXPECT_EQ(copied->isPackSized(), vector->isPackSized());
    EXPECT_TRUE(copied->equal(vector));
    // The append grows the copy and the set overwrites an old element. Storage shared with the
    // original would show in at least one of them.
    copied->append(i32(3));
    copied->set(0, i32(5));
    EXPECT_EQ(vector->representation(), "[1, 2]");
    EXPECT_EQ(copied->representation(), "[5, 2, 3]");
}

// The value writer reads every element through the vector, so the bytes never depend on the
// store.
TEST_P(ValueVectorStores, WrittenAlike) {
    const auto bytes = make(TypeUInt8::instance());
    bytes->append(ValueUInt8::make(1));
    bytes->append(ValueUInt8::make(2));
    // The count comes first, as eight bytes with the low byte first, here 2. The elements follow
    // at one byte each.
    EXPECT_EQ(hexOf(encoded(bytes, StreamBinaryCodec::instance())), "02 00 00 00 00 00 00 00 01 02");

    const auto numbers = make({-1, 70000});
    const auto generic = ValueVector::make(vectorOf(int32Type()), false, StreamBinaryCodec::instance());
    generic->append(i32(-1));
    generic->append(i32(70000));
    // Each store is written with every codec of the table, not just its own. A token-packed vector
    // written in plain binary has to give plain binary bytes, so a store's bytes cannot simply be
    // passed on.
    for (const auto& kind : storeKinds)
        EXPECT_EQ(encoded(numbers, kind.codec()), encoded(generic, kind.codec())) << kind.name;
}

// The lambda turns the name field into the test suffix, as in
// Stores/ValueVectorStores.EmptyVector/Generic, in place of a running number.
INSTANTIATE_TEST_SUITE_P(Stores, ValueVectorStores, ::testing::ValuesIn(storeKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// --- What differs between the stores, by design -------------------------------------------

TEST(ValueVector, MakeChoosesTheStore) {
    const auto binary = StreamBinaryCodec::instance();
    // Value::create never packs, even a fixed-size element type.
    const auto created = ValueVector::cast(Value::create(vectorOf(int32Type())));
    EXPECT_FALSE(created->isPackSized());
    EXPECT_TRUE(created->empty());
    // Each create gives a new object, so two users of the same type do not share a vector.
    EXPECT_NE(Value::create(vectorOf(int32Type())).get(), created.get());

    // Types without a fixed encoded size, and types that encode to nothing, stay generic.
    EXPECT_FALSE(ValueVector::make(vectorOf(stringType()), true, binary)->isPackSized());
    EXPECT_FALSE(ValueVector::make(vectorOf(TypeOptional::make(int32Type())), true, binary)->isPackSized());
    EXPECT_FALSE(ValueVector::make(vectorOf(TypeTuple::make({})), true, binary)->isPackSized());
    // Encoded sizes depend on the codec: a uint8 takes one byte in the binary store and two in the
    // token one. Void, alone or inside a tuple, must stay unpacked with all three codecs.
    for (const std::shared_ptr<StreamCodecInstancing>& codec :
         {std::shared_ptr<StreamCodecInstancing>(binary),
          std::shared_ptr<StreamCodecInstancing>(StreamTokenBinaryCodec::instance()),
          std::shared_ptr<StreamCodecInstancing>(StreamRawCodec::instance())}) {
        // When an element takes no bytes, the number of bytes says nothing about the number of
        // elements.
        EXPECT_FALSE(ValueVector::make(vectorOf(TypeVoid::instance()), true, codec)->isPackSized()) << codec->name();
        EXPECT_FALSE(ValueVector::make(vectorOf(TypeTuple::make({TypeVoid::instance()})), true, codec)->isPackSized())
            << codec->name();
    }
    EXPECT_TRUE(
        ValueVector::make(vectorOf(TypeTuple::make({int32Type(), TypeBool::instance()})), true, binary)->isPackSized());
    // A null codec is accepted as long as packing is not asked for.
    EXPECT_FALSE(ValueVector::make(vectorOf(int32Type()), false, nullptr)->isPackSized());

    const auto empties = ValueVector::make(vectorOf(TypeTuple::make({})), true, binary);
    // Elements that encode to nothing are still counted, so two empty tuples show up as two
    // elements.
    empties->resize(2);
    EXPECT_EQ(empties->representation(), "[(), ()]");
}

TEST(ValueVector, CastAndCheckType) {
    const auto vector = ValueVector::make(vectorOf(int32Type()), false, StreamBinaryCodec::instance());
    // Casting a vector gives back the same object, not a copy. Any other kind raises instead of
    // giving null.
    EXPECT_EQ(ValueVector::cast(vector).get(), vector.get());
    expectError(raised([] { ValueVector::cast(i32(1)); }), "Oktra.ValueVector", "TypeErrors", 110,
                "expected vector, got int32 [Oktra::ValueVector::cast].");
    vector->checkType("C", "W", *vectorOf(int32Type()));
    expectError(raised([&] { vector->checkType("C", "W", *vectorOf(int64Type())); }), "C", "TypeErrors", 110,
                "expected vector<int64>, got vector<int32> [W].");
}

TEST(ValueVector, DifferentTypesOrderByRuntimeId) {
    const auto unsignedBytes = TypeVector::make(TypeUInt8::instance());
    const auto signedBytes = TypeVector::make(TypeInt8::instance());
    // Both vectors are empty and their stores differ, so nothing but the element type can make
    // them unequal.
    const auto a = ValueVector::make(unsignedBytes, false, StreamBinaryCodec::instance());
    const auto b = ValueVector::make(signedBytes, true, StreamBinaryCodec::instance());
    EXPECT_FALSE(a->equal(b));
    const int expected = unsignedBytes->runtimeId().compare(signedBytes->runtimeId());
    // Guards the next two checks: with equal ids both would expect equality, and the mirrored one
    // would prove nothing.
    EXPECT_NE(expected, orderEqual);
    EXPECT_EQ(a->compare(b), expected);
    EXPECT_EQ(b->compare(a), 2 - expected);
}

TEST(ValueVector, PolymorphicElementsAreDescribed) {
    const auto vector = ValueVector::make(vectorOf(anyType()), false, StreamBinaryCodec::instance());
    vector->append(ValueAny::make(i32(5)));
    vector->append(ValueAny::make());
    EXPECT_EQ(vector->representation(), "[Any(5), nil]");
    // description writes each element with the type it holds followed by any, as in 5:int32:any,
    // where representation wraps it as Any(5). An Any without a value is nil in both.
    EXPECT_EQ(vector->description(), "[5:int32:any, nil:any]:vector<any>");

    // A vector never comes to hold itself.
    expectError(raised([&] { vector->append(ValueAny::make(vector)); }), "Oktra.ValueVector", "ContainerErrors", 40,
                "a value cannot contain itself [Oktra::ValueVector::append].");
    const auto outer = ValueVector::make(vectorOf(anyType()), false, StreamBinaryCodec::instance());
    // Holding another vector is fine. It sets up the indirect case: outer now contains vector, so
    // extending vector with outer's elements would place vector inside itself.
    outer->append(ValueAny::make(vector));
    EXPECT_EQ(raised([&] { vector->extend(outer); }).code(), 40);
    // Both refused calls, the append and the extend, leave the two original elements alone.
    EXPECT_EQ(vector->size(), 2u);
}

TEST(ValueVector, GenericStoreSharesObjects) {
    const auto inner = vectorOf(int32Type());
    const auto outer = ValueVector::make(vectorOf(inner), false, StreamBinaryCodec::instance());
    // The element is itself a vector, so a change made through one pointer can be seen through
    // another.
    const ValuePtr element = ValueVector::make(inner, false, StreamBinaryCodec::instance());
    outer->append(element);
    EXPECT_EQ(outer->at(0).get(), element.get());
    // at returns the stored object, not a copy, so this append changes what outer holds.
    ValueVector::cast(outer->at(0))->append(i32(1));
    EXPECT_EQ(outer->representation(), "[[1]]");

    // A copy is deep.
    const auto copied = outer->copy();
    // The copy has inner vectors of its own: the 2 appears in it and not in outer.
    ValueVector::cast(copied->at(0))->append(i32(2));
    EXPECT_EQ(outer->representation(), "[[1]]");
    EXPECT_EQ(copied->representation(), "[[1, 2]]");

    // New positions of container elements are distinct objects; number defaults are zeros.
    outer->resize(3);
    // The resize added positions 1 and 2. One default object shared between them would give [[1],
    // [7], [7]] here.
    ValueVector::cast(outer->at(1))->append(i32(7));
    EXPECT_EQ(outer->representation(), "[[1], [7], []]");
    const auto numbers = ValueVector::make(inner, false, StreamBinaryCodec::instance());
    numbers->resize(2);
    EXPECT_TRUE(numbers->at(0)->equal(ValueInt32::zero()));
    EXPECT_TRUE(numbers->at(1)->equal(ValueInt32::zero()));
}

TEST(ValueVector, PackedStoreKeepsEncodings) {
    const auto binary = StreamBinaryCodec::instance();
    const auto bytes = ValueVector::make(vectorOf(TypeUInt8::instance()), true, binary);
    for (uint8_t n : {10, 20, 30}) bytes->append(ValueUInt8::make(n));
    const auto* store = bytes->sizedStore();
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->elementSize(), 1u);
    // The elements lie side by side without a count: 10, 20 and 30 are 0a, 14 and 1e.
    EXPECT_EQ(hexOf(store->bytes()), "0a 14 1e");
    // Each read decodes a new value.
    const auto first = bytes->at(1);
    EXPECT_EQ(first->representation(), "20");
    // Unlike in the generic store, two reads of one position give two objects, so changing a value
    // that was read does not change the vector.
    EXPECT_NE(first.get(), bytes->at(1).get());

    const auto tokens = ValueVector::make(vectorOf(TypeUInt8::instance()), true, StreamTokenBinaryCodec::instance());
    tokens->append(ValueUInt8::make(10));
    tokens->append(ValueUInt8::make(20));
    // The element size follows from type and codec together. The same uint8 that takes one byte
    // above takes two here, so two elements fill four bytes.
    EXPECT_EQ(tokens->sizedStore()->elementSize(), 2u);
    EXPECT_EQ(tokens->sizedStore()->bytes().size(), 4u);
    EXPECT_EQ(tokens->representation(), "[10, 20]");

    const auto shorts = ValueVector::make(vectorOf(TypeInt16::instance()), true, binary);
    shorts->resize(2);
    // Resizing a packed store writes encoded defaults: two int16 zeros of two bytes each.
    EXPECT_EQ(hexOf(shorts->sizedStore()->bytes()), "00 00 00 00");

    const auto ints = ValueVector::make(vectorOf(int32Type()), true, binary);
    for (int32_t n : {5, 6, 7}) ints->append(i32(n));
    EXPECT_EQ(ints->pop(0)->representation(), "5");
    // Popping the first int32 removes its four bytes and moves the rest to the front, so the
    // encodings of 6 and 7 stay adjacent.
    EXPECT_EQ(hexOf(ints->sizedStore()->bytes()), "06 00 00 00 07 00 00 00");
}

// Searching a packed vector compares encodings; counting compares values.
TEST(ValueVector, PackedSearchMatchesEncodings) {
    for (const auto& floatType :
         {std::shared_ptr<const Type>(TypeFloat::instance()), std::shared_ptr<const Type>(TypeDouble::instance())}) {
        const bool isFloat = floatType->typeCode() == TypeCode::Float;
        // Makes the value in the type of the current round, since index, count and remove refuse
        // any other element type. The declared return type is needed because the two branches
        // return different pointer types.
        auto number = [&](double x) -> ValuePtr {
            if (isFloat) return ValueFloat::make(static_cast<float>(x));
            return ValueDouble::make(x);
        };
        const auto packed = ValueVector::make(vectorOf(floatType), true, StreamBinaryCodec::instance());
        packed->append(number(-0.0));
        // -0.0 and 0.0 compare equal as numbers but differ in the sign bit. The search by encoding
        // therefore finds nothing, while count, which uses equality, finds one.
        EXPECT_EQ(packed->index(number(0.0)), std::nullopt);
        EXPECT_EQ(packed->count(number(0.0)), 1u);
        // remove locates its element by the same search as index, so it fails here although count
        // has just given 1.
        expectContainerError(raised([&] { packed->remove(number(0.0)); }), 20,
                             "0.0 not in container [Oktra::ValueVector::remove].");
        EXPECT_EQ(packed->index(number(-0.0)), 0u);

        // The generic store matches by equal instead.
        const auto generic = ValueVector::make(vectorOf(floatType), false, StreamBinaryCodec::instance());
        generic->append(number(-0.0));
        EXPECT_EQ(generic->index(number(0.0)), 0u);

        // A NaN finds a NaN of the same bits in the packed store only (equal on NaN is false).
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // The NaN goes in after -0.0 and so sits at index 1 in both vectors.
        packed->append(number(nan));
        generic->append(number(nan));
        EXPECT_EQ(packed->index(number(nan)), 1u);
        EXPECT_EQ(generic->index(number(nan)), std::nullopt);
        // The two methods disagree the other way round for NaN: index finds the matching bits, but
        // count uses equality, under which a NaN matches nothing.
        EXPECT_EQ(packed->count(number(nan)), 0u);
    }
}

TEST(ValueVector, PackedCompositeElements) {
    const NameSpace geo = TypeTest::nameSpace("1b2c3d4e-5f60-4718-9a2b-3c4d5e6f7a8b", "geo");
    const auto color = TypeTest::makeEnumeration(geo, "Color", {"red", "green", "blue"});
    // An int32 and an enumeration both have a fixed encoded size, and so does the structure made
    // of them, which is why it can be packed.
    const auto point = TypeTest::makeStructure(geo, "Point", {{"x", int32Type()}, {"c", color}});
    const auto pair = TypeTuple::make({TypeBool::instance(), TypeDouble::instance()});
    const auto binary = StreamBinaryCodec::instance();
    for (const auto& codec : {binary, StreamTokenBinaryCodec::instance()}) {
        const auto points = ValueVector::make(vectorOf(point), true, codec);
        ASSERT_TRUE(points->isPackSized());
        // The default structure is built from its fields' defaults: x is 0 and c is the first
        // case, red.
        points->resize(1);
        auto p = ValueStructure::make(point);
        p->set("x", i32(-3));
        // Cases are numbered from 0, so 2 is blue.
        p->set("c", ValueEnumeration::make(color, 2));
        points->append(p);
        EXPECT_EQ(points->representation(), "[{x=0, c=.red}, {x=-3, c=.blue}]");
        EXPECT_TRUE(points->at(1)->equal(p));

        const auto pairs = ValueVector::make(vectorOf(pair), true, codec);
        pairs->append(ValueTuple::make(pair, {ValueBool::make(true), ValueDouble::make(2.5)}));
        EXPECT_EQ(pairs->representation(), "[(true, 2.5)]");
        // The expected size is measured by encoding one element on its own, so the same check
        // serves both codecs.
        EXPECT_EQ(pairs->sizedStore()->elementSize(), encoded(pairs->at(0), codec).size());

        const auto triple = TypeVec::make(TypeFloat::instance(), 3);
        const auto vecs = ValueVector::make(vectorOf(triple), true, codec);
        ASSERT_TRUE(vecs->isPackSized());
        vecs->resize(2);
        // A vec is packed as a single element, so two of them take twice what the codec writes for
        // one.
        EXPECT_EQ(vecs->sizedStore()->bytes().size(), 2 * encoded(ValueVec::make(triple), codec).size());
        EXPECT_TRUE(vecs->at(1)->equal(ValueVec::make(triple)));
    }
}

// A reader fills a packed vector by one raw read into the store's bytes.
TEST(ValueVector, PackedRawFill) {
    const auto vector = ValueVector::make(vectorOf(TypeUInt16::instance()), true, StreamBinaryCodec::instance());
    auto* store = vector->sizedStore();
    // The count is in elements: two uint16 need four bytes. The pointer leads to the first new
    // byte, and the caller must fill all four before the elements are read.
    uint8_t* raw = store->appendRaw(2);
    // Low byte first, 1, 0 reads as 1 and 0, 1 reads as 256.
    const uint8_t source[] = {1, 0, 0, 1};
    std::copy(std::begin(source), std::end(source), raw);
    EXPECT_EQ(vector->representation(), "[1, 256]");
    EXPECT_THROW(store->appendRaw(std::numeric_limits<uint64_t>::max()), std::length_error);
    // The refused call must not have added any elements.
    EXPECT_EQ(vector->size(), 2u);
}

// A number kept without its object (native packed bytes, an inline slot) is read as the bits of
// the value at() makes; elements kept otherwise, and indexes out of range, are left to at().
TEST(ValueVector, ScalarBitsAtReadsWhatAtGives) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Chosen so that a detour through arithmetic or comparison would show: the sign of -0.0, a
    // NaN, an infinity and the smallest positive double. The check compares bits, so even the NaN
    // can be matched.
    const double doubles[] = {-0.0, 1.5, nan, std::numeric_limits<double>::infinity(), 5e-324};
    // The limits of the type and -1, where a wrong widening of a signed number to 64 bits would
    // become visible.
    const int16_t shorts[] = {-32768, -1, 0, 32767};
    const uint8_t bytes[] = {0, 7, 255};
    const auto binary = StreamBinaryCodec::instance();
    const auto tokens = StreamTokenBinaryCodec::instance();
    // kept says whether this store is expected to hold its numbers in a form that scalarBitsAt can
    // read. If not, the call must return false for each index.
    auto check = [](const std::shared_ptr<ValueVector>& vector, bool kept, const char* what) {
        const TypeCode code = vector->elementType()->typeCode();
        for (uint64_t i = 0; i < vector->size(); ++i) {
            const auto element = vector->at(i);
            uint64_t expected = 0;
            // Calls the lambda with the value class that belongs to the type code, which is what
            // makes the static_cast valid. The expected bits thus come from the object at returns.
            withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
                expected = ValueScalarBits::of(static_cast<const Kind&>(*element).value());
            });
            // The generic store keeps a NaN as its object.
            const bool held = kept && !(vector->genericElements() && ValueSlot::isNaN(code, expected));
            uint64_t bits = 0;
            ASSERT_EQ(vector->scalarBitsAt(i, bits), held) << what << " " << i;
            // The bits mean something only when the call returned true.
            if (held) {
                EXPECT_EQ(bits, expected) << what << " " << i;
            }
        }
        // The 42 is a marker: a call that returns false must leave its output argument as it was.
        uint64_t untouched = 42;
        EXPECT_FALSE(vector->scalarBitsAt(vector->size(), untouched)) << what;
        EXPECT_EQ(untouched, 42u) << what;
    };
    // Takes the numbers as an array reference, so std::size knows the count, and puts the same
    // numbers into four vectors that store them differently.
    auto each = [&](const auto& numbers, std::shared_ptr<const Type> type) {
        const auto count = std::size(numbers);
        auto packed = ValueVector::make(vectorOf(type), true, binary);
        packed->appendNumbers(numbers, count);
        check(packed, true, "packed");
        // A generic vector filled by appendNumbers holds the plain numbers inline, unlike the one
        // below that gets its elements through append.
        auto inlined = ValueVector::make(vectorOf(type), false, binary);
        inlined->appendNumbers(numbers, count);
        check(inlined, true, "inline");
        auto objects = ValueVector::make(vectorOf(type), false, binary);
        auto token = ValueVector::make(vectorOf(type), true, tokens);
        for (uint64_t i = 0; i < count; ++i) {
            // Appending finished values makes the generic store keep the objects, so the same
            // numbers in the same kind of store are no longer readable as bits.
            objects->append(inlined->at(i));
            token->append(inlined->at(i));
        }
        check(objects, false, "objects");
        check(token, false, "token packed");
    };
    each(doubles, TypeDouble::instance());
    each(shorts, TypeInt16::instance());
    each(bytes, TypeUInt8::instance());
}

// Numbers appended in bulk to a packed store land after the elements already there, and a
// count the store can never hold is refused before anything changes.
TEST(ValueVector, PackedBulkAppend) {
    const auto vector = ValueVector::make(vectorOf(TypeUInt16::instance()), true, StreamBinaryCodec::instance());
    vector->append(ValueUInt16::make(3));
    const uint16_t numbers[] = {1, 256, 65535};
    vector->appendNumbers(numbers, 3);
    EXPECT_EQ(vector->representation(), "[3, 1, 256, 65535]");
    // The 3 appended earlier stays in front as 03 00, followed by 1, 256 and 65535 as 01 00, 00 01
    // and ff ff.
    EXPECT_EQ(hexOf(vector->sizedStore()->bytes()), "03 00 01 00 00 01 ff ff");
    // The source is null, so the count has to be refused before anything is read from it.
    EXPECT_THROW(vector->sizedStore()->appendEncoded(nullptr, std::numeric_limits<uint64_t>::max()), std::length_error);
    EXPECT_EQ(vector->size(), 4u);
}

}  // namespace
