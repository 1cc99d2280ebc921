/*
 * Checks the two holders that may be empty: the optional, whose type fixes what it can hold, and
 * the any, which accepts a value of any type. The tests follow them from nil through wrap, unwrap
 * and clear, and then cover their texts, type checks, equality, order and copies. Both keep a
 * reference to the value they are given, so changes made through unwrap are seen by other holders,
 * while copy duplicates the content. Comparison results appear as numbers here: 0 for less, 1 for
 * equal, 2 for greater.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// Makes a new request for the type on each call, so tests can pass an equal type without reusing
// the caller's variable.
std::shared_ptr<const TypeOptional> optionalOf(std::shared_ptr<const Type> element) {
    return TypeOptional::make(std::move(element));
}

}  // namespace

TEST(ValueOptionalAny, DefaultsAreNil) {
    const auto optional = ValueOptional::cast(Value::create(optionalOf(int32Type())));
    const auto any = ValueAny::cast(Value::create(anyType()));
    EXPECT_TRUE(optional->isNil());
    EXPECT_TRUE(any->isNil());
    EXPECT_EQ(optional->representation(), "nil");
    EXPECT_EQ(any->representation(), "nil");
    EXPECT_EQ(optional->description(), "nil:optional<int32>");
    EXPECT_EQ(any->description(), "nil:any");
    // Nil hashes to 0 in both holders, whatever the element type.
    EXPECT_EQ(optional->hash(), 0u);
    EXPECT_EQ(any->hash(), 0u);
    EXPECT_NE(Value::create(anyType()).get(), any.get());  // a new object each time

    // Unwrapping nil is an error, not a null result, so callers have to test isNil first. The
    // optional names its full type in the message.
    expectError(raised([&] { optional->unwrap(); }), "Oktra.ValueOptional", "ContainerErrors", 10,
                "Try to unwrap empty optional<int32> [Oktra::ValueOptional::unwrap].");
    expectError(raised([&] { any->unwrap(); }), "Oktra.ValueAny", "ContainerErrors", 10,
                "Try to unwrap empty any [Oktra::ValueAny::unwrap].");
}

TEST(ValueOptionalAny, TextsOfHeldValues) {
    const ValuePtr five = ValueInt32::make(5);
    const auto optional = ValueOptional::make(optionalOf(int32Type()), five);
    EXPECT_EQ(optional->representation(), "Optional(5)");
    EXPECT_EQ(optional->description(), "Optional(5):optional<int32>");
    // A holder passes on the hash of its content, so 5, Optional(5) and Any(5) share one hash
    // although they are not equal to each other. Equal hashes alone must not be read as equality.
    EXPECT_EQ(optional->hash(), five->hash());
    EXPECT_EQ(optional->unwrap().get(), five.get());

    const auto any = ValueAny::make(five);
    EXPECT_EQ(any->representation(), "Any(5)");
    // The any writes the type of its content, because its own type does not tell it: 5:int32 for
    // the value, then :any for itself. The optional above leaves int32 to its own type,
    // optional<int32>.
    EXPECT_EQ(any->description(), "5:int32:any");
    EXPECT_EQ(any->hash(), five->hash());

    const auto optionalAny = ValueOptional::make(optionalOf(anyType()), any);
    EXPECT_EQ(optionalAny->representation(), "Optional(Any(5))");
    // The any inside keeps its full description even within an optional, since optional<any> would
    // not reveal the int32.
    EXPECT_EQ(optionalAny->description(), "Optional(5:int32:any):optional<any>");
}

TEST(ValueOptionalAny, TextsInANameSpace) {
    const NameSpace geo = TypeTest::nameSpace("1b2c3d4e-5f60-4718-9a2b-3c4d5e6f7a8b", "geo");
    const auto point = makeStructure(geo, "Point", {{"x", int64Type(), nullptr}});
    const auto optionalPoint = ValueOptional::make(optionalOf(point), ValueStructure::make(point));
    // A structure element is not polymorphic: its representation, and the type relative to geo.
    EXPECT_EQ(optionalPoint->description(), "Optional({x=0}):optional<geo::Point>");
    // Seen from its own namespace the type loses the geo:: prefix. The value part stays the same.
    EXPECT_EQ(optionalPoint->descriptionInNameSpace(geo), "Optional({x=0}):optional<Point>");

    const auto optionalAny = ValueOptional::make(optionalOf(anyType()), ValueAny::make(ValueStructure::make(point)));
    EXPECT_EQ(optionalAny->description(), "Optional({x=0:int64}:geo::Point:any):optional<any>");
    // The namespace has to be handed down through the optional and the any to the structure for
    // the inner name to become Point.
    EXPECT_EQ(optionalAny->descriptionInNameSpace(geo), "Optional({x=0:int64}:Point:any):optional<any>");
    EXPECT_EQ(ValueAny::make()->descriptionInNameSpace(geo), "nil:any");
}

TEST(ValueOptionalAny, WrapChecksBeforeChanging) {
    const auto optional = ValueOptional::make(optionalOf(int32Type()));
    expectError(raised([&] { optional->wrap(ValueString::make("x")); }), "Oktra.ValueOptional", "TypeErrors", 110,
                "expected int32, got string [Oktra::ValueOptional::wrap].");
    // The type is checked before the old content is let go, so a refused wrap leaves the holder as
    // it was.
    EXPECT_TRUE(optional->isNil());
    // Null is not a way to write nil. An optional becomes nil through clear, or by being made
    // without a value.
    expectError(raised([&] { optional->wrap(nullptr); }), "Oktra.ValueOptional", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueOptional::wrap].");
    EXPECT_TRUE(optional->isNil());

    const ValuePtr seven = ValueInt32::make(7);
    optional->wrap(seven);
    EXPECT_EQ(optional->unwrap().get(), seven.get());
    // Wrapping again replaces the content without a clear in between.
    optional->wrap(ValueInt32::make(8));
    EXPECT_EQ(optional->representation(), "Optional(8)");
    optional->clear();
    EXPECT_TRUE(optional->isNil());
    // Clearing a nil optional is allowed and changes nothing.
    optional->clear();
    EXPECT_TRUE(optional->isNil());

    // The constructor makes the same type check as wrap but reports its own name. An int64 is not
    // converted to int32, even when the number would fit.
    expectError(raised([&] { ValueOptional::make(optionalOf(int32Type()), ValueInt64::make(1)); }),
                "Oktra.ValueOptional", "TypeErrors", 110, "expected int32, got int64 [Oktra::ValueOptional::make].");

    const auto any = ValueAny::make();
    any->wrap(ValueString::make("x"));
    EXPECT_EQ(any->description(), "'x':string:any");
    expectError(raised([&] { any->wrap(nullptr); }), "Oktra.ValueAny", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueAny::wrap].");
    // The refused null has left the earlier string in place.
    EXPECT_EQ(any->representation(), "Any('x')");
    any->clear();
    EXPECT_TRUE(any->isNil());
}

TEST(ValueOptionalAny, CheckTypeAndCast) {
    const auto optional = ValueOptional::make(optionalOf(int32Type()));
    optional->checkType("C", "W", *optionalOf(int32Type()));  // another object, the same type
    // The element type takes part in the check: the argument is the expected type and the
    // receiver's type is reported as the one it got.
    expectError(raised([&] { optional->checkType("C", "W", *optionalOf(int64Type())); }), "C", "TypeErrors", 110,
                "expected optional<int64>, got optional<int32> [W].");
    expectError(raised([&] { optional->checkType("C", "W", *int32Type()); }), "C", "TypeErrors", 110,
                "expected int32, got optional<int32> [W].");

    const auto any = ValueAny::make(ValueInt32::make(1));
    any->checkType("C", "W", *anyType());
    expectError(raised([&] { any->checkType("C", "W", *int32Type()); }), "C", "TypeErrors", 110,
                "expected int32, got any [W].");

    const ValuePtr number = ValueInt32::make(1);
    // The cast looks at the kind alone, so its message says optional without an element type. On
    // success it returns the same object, as the last check here shows.
    expectError(raised([&] { ValueOptional::cast(number); }), "Oktra.ValueOptional", "TypeErrors", 110,
                "expected optional, got int32 [Oktra::ValueOptional::cast].");
    expectError(raised([&] { ValueAny::cast(number); }), "Oktra.ValueAny", "TypeErrors", 110,
                "expected any, got int32 [Oktra::ValueAny::cast].");
    const ValuePtr asValue = optional;
    EXPECT_EQ(ValueOptional::cast(asValue).get(), optional.get());
}

TEST(ValueOptionalAny, EqualityIgnoresTheOptionalTypeButOrderDoesNot) {
    const auto nilInt = ValueOptional::make(optionalOf(int32Type()));
    const auto nilString = ValueOptional::make(optionalOf(stringType()));
    // Two nils are equal even when their optional types differ, yet compare puts the types first
    // and tells them apart. Code that sorts with compare and then tests with equal can therefore
    // see two unequal positions for equal values.
    EXPECT_TRUE(nilInt->equal(nilString));
    const int typeOrder = Type::compare(*nilInt->type(), *nilString->type());
    // A result of 1 would mean equal types, and the two checks below would then prove nothing
    // about the order.
    ASSERT_NE(typeOrder, 1);
    EXPECT_EQ(nilInt->compare(nilString), typeOrder);
    // Swapping the sides mirrors the result around 1: 0 becomes 2 and 2 becomes 0.
    EXPECT_EQ(nilString->compare(nilInt), 2 - typeOrder);

    const auto five = ValueOptional::make(optionalOf(int32Type()), ValueInt32::make(5));
    const auto six = ValueOptional::make(optionalOf(int32Type()), ValueInt32::make(6));
    EXPECT_FALSE(nilInt->equal(five));
    EXPECT_FALSE(five->equal(nilInt));
    // Within one optional type nil comes before every held value tried here, and two held values
    // order by their content.
    EXPECT_EQ(nilInt->compare(five), 0);
    EXPECT_EQ(five->compare(nilInt), 2);
    EXPECT_EQ(five->compare(six), 0);
    EXPECT_EQ(six->compare(five), 2);
    EXPECT_TRUE(five->equal(ValueOptional::make(optionalOf(int32Type()), ValueInt32::make(5))));
    EXPECT_EQ(five->compare(ValueOptional::make(optionalOf(int32Type()), ValueInt32::make(5))), 1);
    EXPECT_EQ(nilInt->compare(ValueOptional::make(optionalOf(int32Type()))), 1);

    expectError(raised([&] { five->equal(nullptr); }), "Oktra.ValueOptional", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueOptional::equal].");
    expectError(raised([&] { five->compare(nullptr); }), "Oktra.ValueOptional", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueOptional::compare].");
    expectError(raised([&] { ValueAny::make()->equal(nullptr); }), "Oktra.ValueAny", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueAny::equal].");
    expectError(raised([&] { ValueAny::make()->compare(nullptr); }), "Oktra.ValueAny", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueAny::compare].");
}

TEST(ValueOptionalAny, AnyOrdersHeldValuesByTypeFirst) {
    const auto bigInt = ValueAny::make(ValueInt64::make(1'000'000));
    const auto smallString = ValueAny::make(ValueString::make("a"));
    // The types decide before the contents are looked at, so a large integer still comes before a
    // one-letter string.
    EXPECT_EQ(bigInt->compare(smallString), 0);  // int64 (9) before string (15)
    EXPECT_EQ(smallString->compare(bigInt), 2);
    EXPECT_FALSE(bigInt->equal(smallString));
    // Both hold the number 5, but there is no numeric conversion between int32 and int64, so they
    // are unequal.
    EXPECT_FALSE(ValueAny::make(ValueInt32::make(5))->equal(ValueAny::make(ValueInt64::make(5))));

    const auto nil = ValueAny::make();
    EXPECT_EQ(nil->compare(bigInt), 0);
    EXPECT_EQ(bigInt->compare(nil), 2);
    EXPECT_EQ(nil->compare(ValueAny::make()), 1);
    EXPECT_TRUE(nil->equal(ValueAny::make()));

    // Two structure types with equal contents order by their runtime ids.
    const auto first = makeStructure(NameSpace(), "A", {}, UUId("00000000-0000-4000-8000-000000000001"));
    const auto second = makeStructure(NameSpace(), "B", {}, UUId("00000000-0000-4000-8000-000000000002"));
    EXPECT_EQ(ValueAny::make(ValueStructure::make(first))->compare(ValueAny::make(ValueStructure::make(second))), 0);

    // The held values' own total order on doubles: NaN after every number, equal to NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The any adds no rule of its own for NaN and returns what the two doubles give: 1 against
    // another NaN, 2 against infinity.
    const auto anyNan = ValueAny::make(ValueDouble::make(nan));
    EXPECT_EQ(anyNan->compare(ValueAny::make(ValueDouble::make(nan))), 1);
    EXPECT_EQ(anyNan->compare(ValueAny::make(ValueDouble::make(std::numeric_limits<double>::infinity()))), 2);
    EXPECT_EQ(ValueAny::make(ValueDouble::make(1.0))->compare(anyNan), 0);
}

TEST(ValueOptionalAny, OtherKindsOrderByTypeCode) {
    const auto tuple = ValueTuple::make({});
    const auto structure = ValueStructure::make(makeStructure(NameSpace(), "S", {}));
    const auto enumeration = ValueEnumeration::make(TypeTest::makeEnumeration(NameSpace(), "E", {"a"}));
    const ValuePtr number = ValueInt32::make(1);

    const auto any = ValueAny::make(ValueInt32::make(1));
    // Against a value of another kind the type codes decide and the content is not consulted.
    EXPECT_EQ(any->compare(enumeration), 0);  // 25 before 27
    EXPECT_EQ(any->compare(structure), 0);    // 25 before 28
    EXPECT_EQ(any->compare(tuple), 2);        // 25 after 19
    EXPECT_EQ(any->compare(number), 2);
    // An any that holds 1 is not equal to a bare 1, so the holder is not looked through.
    EXPECT_FALSE(any->equal(number));

    const auto optional = ValueOptional::make(optionalOf(int32Type()), ValueInt32::make(1));
    EXPECT_EQ(optional->compare(tuple), 2);  // 20 after 19
    EXPECT_EQ(optional->compare(any), 0);    // 20 before 25
    EXPECT_EQ(optional->compare(structure), 0);
    EXPECT_FALSE(optional->equal(number));
}

TEST(ValueOptionalAny, CopyIsDeepUnwrapIsShared) {
    const auto point = makeStructure(NameSpace(), "Point", {{"x", int64Type(), nullptr}});
    const auto held = ValueStructure::make(point);
    const auto optional = ValueOptional::make(optionalOf(point), held);
    // Optional and any now hold the very same structure, which the checks below use to tell
    // sharing from copying.
    const auto any = ValueAny::make(held);

    const auto optionalCopy = ValueOptional::cast(Value::copy(optional));
    const auto anyCopy = ValueAny::cast(Value::copy(any));
    EXPECT_NE(optionalCopy.get(), optional.get());
    // The copy reaches into the content: a new optional around the old structure would not be
    // enough.
    EXPECT_NE(optionalCopy->unwrap().get(), held.get());
    EXPECT_TRUE(optionalCopy->equal(optional));
    EXPECT_EQ(anyCopy->compare(any), 1);

    // The content is changed through the copies, and the original must still read x=0.
    ValueStructure::cast(optionalCopy->unwrap())->set("x", ValueInt64::make(9));
    ValueStructure::cast(anyCopy->unwrap())->set("x", ValueInt64::make(9));
    EXPECT_EQ(held->representation(), "{x=0}");
    EXPECT_FALSE(optionalCopy->equal(optional));

    // Unwrap returns the held object itself, so this change shows up in held and also in the any.
    ValueStructure::cast(optional->unwrap())->set("x", ValueInt64::make(3));
    EXPECT_EQ(held->representation(), "{x=3}");
    EXPECT_EQ(any->representation(), "Any({x=3})");

    // Copying a nil holder must not try to copy a missing content. It gives another nil.
    EXPECT_TRUE(ValueOptional::cast(Value::copy(ValueOptional::make(optionalOf(point))))->isNil());
    EXPECT_TRUE(ValueAny::cast(Value::copy(ValueAny::make()))->isNil());
}
