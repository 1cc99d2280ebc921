/*
 * Exercises variant values, which hold one value whose type must be among the members of the
 * variant type. Text and hash come straight from the held value, and two variants compare by what
 * they hold, but a variant is never equal to the bare value. Both make and wrap check the new
 * value before storing it, so a refused wrap leaves the old one in place. The last test covers
 * defaults, deep copies and the written bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Oktra_ValueWriter.h"
#include "serialization/value_test_support.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// The member order matters: int32 comes first and supplies the default value, and string has index
// 1 in the written form.
std::shared_ptr<const TypeVariant> intOrString() {
    return TypeVariant::make({int32Type(), stringType()});
}

}  // namespace

TEST(ValueVariant, IsTransparent) {
    const ValuePtr five = ValueInt32::make(5);
    const auto variant = ValueVariant::make(intOrString(), five);
    EXPECT_EQ(variant->typeCode(), TypeCode::Variant);
    EXPECT_EQ(variant->type()->typeCode(), TypeCode::Variant);
    EXPECT_EQ(variant->unwrap().get(), five.get());  // held, not copied
    // The text shows neither the variant nor its other members, unlike an any, which prints as
    // Any(5).
    EXPECT_EQ(variant->representation(), "5");
    EXPECT_EQ(variant->description(), "5:int32");
    EXPECT_EQ(variant->descriptionInNameSpace(NameSpace()), "5:int32");
    // The variant and its held value share a hash yet are unequal, so equal hashes must not be
    // read as equal values.
    EXPECT_EQ(variant->hash(), five->hash());

    // Not the bare value: 26 orders after int32's 8.
    EXPECT_FALSE(variant->equal(five));
    EXPECT_EQ(variant->compare(five), orderGreater);
    EXPECT_EQ(five->compare(variant), orderLess);
    // A key's type code, 29, comes after the variant's 26, so the variant orders first whatever it
    // holds.
    EXPECT_EQ(variant->compare(ValueKey::make(TypeKey::make(TypeConcept::invalid()))), orderLess);

    // Variants of different variant types holding equal values are equal.
    const auto other = ValueVariant::make(TypeVariant::make({stringType(), int32Type()}), ValueInt32::make(5));
    EXPECT_TRUE(variant->equal(other));
    EXPECT_EQ(variant->compare(other), orderEqual);
    const auto word = ValueVariant::make(intOrString(), ValueString::make("a"));
    EXPECT_FALSE(variant->equal(word));
    EXPECT_EQ(variant->compare(word), orderLess);  // int32 before string, by type code
    expectError(raised([&] { variant->equal(nullptr); }), "Oktra.ValueVariant", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueVariant::equal].");
    expectError(raised([&] { variant->compare(nullptr); }), "Oktra.ValueVariant", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueVariant::compare].");
}

TEST(ValueVariant, RefusesValuesOfOtherTypes) {
    // Membership is by exact type: an int64 is refused although int32 is a member and 5 would fit.
    expectError(raised([&] { ValueVariant::make(intOrString(), ValueInt64::make(5)); }), "Oktra.ValueVariant",
                "TypeErrors", 74,
                "the type int64 is not a member of variant int32|string [Oktra::ValueVariant::make].");
    expectError(raised([&] { ValueVariant::make(intOrString(), nullptr); }), "Oktra.ValueVariant", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueVariant::make].");

    const auto variant = ValueVariant::make(intOrString(), ValueInt32::make(5));
    expectError(raised([&] { variant->wrap(ValueBool::trueValue()); }), "Oktra.ValueVariant", "TypeErrors", 74,
                "the type bool is not a member of variant int32|string [Oktra::ValueVariant::wrap].");
    expectError(raised([&] { variant->wrap(nullptr); }), "Oktra.ValueVariant", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueVariant::wrap].");
    // Neither of the two refused wraps disturbed the held 5.
    EXPECT_EQ(variant->representation(), "5");
    // wrap may change the held type, here from int32 to string, as long as the new one is a
    // member.
    variant->wrap(ValueString::make("x"));
    EXPECT_EQ(variant->description(), "'x':string");

    expectError(raised([&] { ValueVariant::cast(ValueInt32::make(1)); }), "Oktra.ValueVariant", "TypeErrors", 110,
                "expected variant, got int32 [Oktra::ValueVariant::cast].");
    variant->checkType("C", "W", *intOrString());
    // The type got is the variant's own, int32|string, and not the held value's, which by now is a
    // string.
    expectError(raised([&] { variant->checkType("C", "W", *int32Type()); }), "C", "TypeErrors", 110,
                "expected int32, got int32|string [W].");
}

TEST(ValueVariant, CannotHoldItself) {
    const auto type = TypeVariant::make({anyType(), int32Type()});
    const auto variant = ValueVariant::make(type, ValueAny::make());
    // The any holds the variant itself, not a copy. Wrapping this any would close a loop from
    // variant to any and back, and anything that reads through to the held value, such as the
    // text, would never end.
    const auto any = ValueAny::make(variant);
    expectError(raised([&] { variant->wrap(any); }), "Oktra.ValueVariant", "ContainerErrors", 40,
                "a value cannot contain itself [Oktra::ValueVariant::wrap].");
    // The nil any from the start is still held, so the loop was refused before anything was
    // stored.
    EXPECT_TRUE(ValueAny::cast(variant->unwrap())->isNil());
}

TEST(ValueVariant, DefaultCopyAndWrittenForm) {
    const auto defaultValue =
        ValueVariant::cast(Value::create(TypeVariant::make({TypeVec::make(int32Type(), 2), stringType()})));
    // The default is that of the first member, here a vector of two int32 zeros; the string member
    // plays no part.
    EXPECT_EQ(defaultValue->representation(), "(0, 0)");
    // The held default is the shared zero object, as for a plain int32.
    EXPECT_EQ(ValueVariant::cast(Value::create(intOrString()))->unwrap().get(), ValueInt32::zero().get());

    // The copy holds a copy: changing either leaves the other as it was.
    const auto tuple = TypeTuple::make({anyType()});
    // A tuple is held because it can be changed in place, which a plain number would not show.
    const auto variant = ValueVariant::make(TypeVariant::make({tuple}), ValueTuple::make(tuple, {ValueAny::make()}));
    const auto copy = ValueVariant::cast(Value::copy(variant));
    EXPECT_NE(copy->unwrap().get(), variant->unwrap().get());
    EXPECT_TRUE(copy->equal(variant));
    // Changes the tuple inside the copy. The source still prints (nil), so the copy reached below
    // the variant itself.
    ValueTuple::cast(copy->unwrap())->set(0, ValueAny::make(ValueInt32::make(1)));
    EXPECT_EQ(variant->representation(), "(nil)");
    // Swaps the copy's held value as a whole, the second way in which the two could turn out to be
    // linked.
    copy->wrap(ValueTuple::make(tuple, {ValueAny::make()}));
    EXPECT_TRUE(ValueAny::cast(ValueTuple::cast(variant->unwrap())->at(0))->isNil());

    // The index of the held value's type, then the held value.
    auto recorder = std::make_shared<ValueTest::ByteRecorder>();
    ValueWriter::write(ValueVariant::make(intOrString(), ValueString::make("hi")), recorder);
    // The string is member 1 of int32|string, so a byte 1 comes first, followed by the bytes of
    // the text. The type's name is not written.
    EXPECT_EQ(recorder->bytes, ValueTest::concat({{1}, ValueTest::text("hi")}));
}
