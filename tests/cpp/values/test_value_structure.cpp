/*
 * Exercises structure values through defaults, text forms, field checks, comparison and copying.
 * The two helpers build one shared Point type and fill instances of it, so points made in
 * different tests have the same type and can be compared. Expected failures are caught by raised
 * and handed to expectError, which gets the domain, category, code and full message. Much of the
 * checking turns on object identity: set and at pass the stored object itself, while defaults and
 * copies must be separate objects wherever they can be changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// The static local is built on the first call, so pointType, itself lazy, can use it without
// depending on start-up order.
const NameSpace& geo() {
    static const NameSpace ns = TypeTest::nameSpace("1b2c3d4e-5f60-4718-9a2b-3c4d5e6f7a8b", "geo");
    return ns;
}

// Returns the same type object on each call. Structures of different types are unequal even when
// their fields match, so separate calls to point need this one type.
std::shared_ptr<const TypeStructure> pointType() {
    static const auto type = makeStructure(geo(), "Point", {{"x", int64Type(), nullptr}, {"y", int64Type(), nullptr}});
    return type;
}

// Starts from the type's defaults, x=0 and y=0, then overwrites both fields by name.
std::shared_ptr<ValueStructure> point(int64_t x, int64_t y) {
    auto value = ValueStructure::make(pointType());
    value->set("x", ValueInt64::make(x));
    value->set("y", ValueInt64::make(y));
    return value;
}

}  // namespace

TEST(ValueStructure, DefaultsCopyTheFieldDefaults) {
    const auto inner = makeStructure(NameSpace(), "Inner", {{"v", int64Type(), nullptr}});
    const auto innerDefault = ValueStructure::make(inner);
    // Must come before outer is made, because the field takes a copy of the default: 5 is what
    // later structures start with.
    innerDefault->set("v", ValueInt64::make(5));
    const auto outer = makeStructure(
        NameSpace(), "Outer",
        {{"x", int64Type(), nullptr}, {"s", stringType(), ValueString::make("abc")}, {"inner", inner, innerDefault}});

    const auto value = ValueStructure::cast(Value::create(outer));
    EXPECT_EQ(value->representation(), "{x=0, s='abc', inner={v=5}}");
    // A scalar field with no declared default gets the shared zero object, not a fresh one, hence
    // the pointer comparison.
    EXPECT_EQ(value->at("x").get(), ValueInt64::zero().get());

    // The nested default is the structure's own copy: changing it reaches neither the type's
    // default nor the next structure made.
    ValueStructure::cast(value->at("inner"))->set("v", ValueInt64::make(9));
    value->set("s", ValueString::make("xyz"));
    EXPECT_EQ(value->representation(), "{x=0, s='xyz', inner={v=9}}");
    // Fields keep their declaration order, so index 2 is inner.
    EXPECT_EQ(outer->fields()[2]->defaultValue()->representation(), "{v=5}");
    EXPECT_EQ(ValueStructure::make(outer)->representation(), "{x=0, s='abc', inner={v=5}}");
    innerDefault->set("v", ValueInt64::make(7));  // the caller's object was copied into the field
    EXPECT_EQ(ValueStructure::make(outer)->representation(), "{x=0, s='abc', inner={v=5}}");
}

TEST(ValueStructure, Texts) {
    const auto value = point(1, 2);
    EXPECT_EQ(value->representation(), "{x=1, y=2}");
    // Unlike representation, description adds a type to each field value and ends with the
    // structure's qualified name.
    EXPECT_EQ(value->description(), "{x=1:int64, y=2:int64}:geo::Point");
    // Only the type name changes here: Point loses its geo prefix when described from inside geo.
    EXPECT_EQ(value->descriptionInNameSpace(geo()), "{x=1:int64, y=2:int64}:Point");

    // Field values are described within the structure's own namespace; the type name is global.
    const auto segment =
        makeStructure(geo(), "Segment", {{"start", pointType(), nullptr}, {"label", anyType(), nullptr}});
    // The start field is never set. With a null default it still holds a complete Point, {x=0,
    // y=0}, not a null.
    const auto line = ValueStructure::make(segment);
    line->set("label", ValueAny::make(point(3, 4)));
    EXPECT_EQ(line->representation(), "{start={x=0, y=0}, label=Any({x=3, y=4})}");
    // The nested Points print without a prefix because Segment lies in geo, yet Segment itself
    // keeps geo:: at the end. The any field adds its own :any after the type of what it holds.
    EXPECT_EQ(line->description(),
              "{start={x=0:int64, y=0:int64}:Point, label={x=3:int64, y=4:int64}:Point:any}:geo::Segment");
    // Passing a namespace overrides the structure's own, so from the unnamed one the nested Points
    // are written geo::Point too.
    EXPECT_EQ(line->descriptionInNameSpace(NameSpace()),
              "{start={x=0:int64, y=0:int64}:geo::Point, label={x=3:int64, y=4:int64}:geo::Point:any}:geo::Segment");

    const auto empty = ValueStructure::make(makeStructure(NameSpace(), "Empty", {}));
    EXPECT_EQ(empty->representation(), "{}");
    EXPECT_EQ(empty->description(), "{}:Empty");
    // With no fields there is nothing to fold, which leaves the hash at 0.
    EXPECT_EQ(empty->hash(), 0u);
}

TEST(ValueStructure, SetChecksInOrderAndChangesNothingOnFailure) {
    const auto value = point(1, 2);
    // Both arguments are bad here, an unknown field and a null value. The null error wins, which
    // fixes the order of the checks.
    expectError(raised([&] { value->set("z", nullptr); }), "Oktra.ValueStructure", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueStructure::set].");
    // The name lookup belongs to the type, so the error carries the TypeStructure domain and no
    // method name in brackets.
    expectError(raised([&] { value->set("z", ValueInt64::make(1)); }), "Oktra.TypeStructure", "TypeErrors", 41,
                "the field z is not defined in struct geo::Point.");
    expectError(raised([&] { value->set("x", ValueString::make("1")); }), "Oktra.ValueStructure", "TypeErrors", 110,
                "expected int64, got string [Oktra::ValueStructure::set].");
    // Types must match exactly: an int32 is not widened to fit an int64 field.
    expectError(raised([&] { value->set("x", ValueInt32::make(1)); }), "Oktra.ValueStructure", "TypeErrors", 110,
                "expected int64, got int32 [Oktra::ValueStructure::set].");
    expectError(raised([&] { value->at("z"); }), "Oktra.TypeStructure", "TypeErrors", 41,
                "the field z is not defined in struct geo::Point.");
    // The text is still that of the starting point after four refused sets and one refused at.
    EXPECT_EQ(value->representation(), "{x=1, y=2}");

    const ValuePtr seven = ValueInt64::make(7);
    value->set("y", seven);
    EXPECT_EQ(value->at("y").get(), seven.get());
    // Slots follow declaration order, so slot 1 is y, and it holds the very object that was passed
    // in.
    EXPECT_EQ(value->slots()[1].object.get(), seven.get());

    const ValuePtr number = ValueInt32::make(1);
    expectError(raised([&] { ValueStructure::cast(number); }), "Oktra.ValueStructure", "TypeErrors", 110,
                "expected struct, got int32 [Oktra::ValueStructure::cast].");
}

TEST(ValueStructure, HashEqualityAndOrder) {
    const auto value = point(1, 2);
    // The hash is a fold over the field hashes in declaration order; neither the type nor the
    // field names enter into it.
    EXPECT_EQ(value->hash(), fold({ValueInt64::make(1)->hash(), ValueInt64::make(2)->hash()}));
    EXPECT_TRUE(value->equal(point(1, 2)));
    // compare answers 0 for less, 1 for equal and 2 for greater, so an equal result is not zero.
    EXPECT_EQ(value->compare(point(1, 2)), 1);
    EXPECT_EQ(value->compare(point(1, 3)), 0);
    // The first differing field decides: x is 1 against 0, so the result is greater although y is
    // 2 against 9.
    EXPECT_EQ(value->compare(point(0, 9)), 2);
    EXPECT_FALSE(value->equal(point(1, 3)));

    // The same fields in another structure type: unequal, ordered by runtime id.
    const auto other = makeStructure(geo(), "Other", {{"x", int64Type(), nullptr}, {"y", int64Type(), nullptr}});
    const auto otherValue = ValueStructure::make(other);
    otherValue->set("x", ValueInt64::make(1));
    otherValue->set("y", ValueInt64::make(2));
    EXPECT_EQ(otherValue->representation(), value->representation());
    EXPECT_FALSE(value->equal(otherValue));
    // The expected value is computed from the two ids, not written as a number, and the next line
    // checks the opposite direction the same way.
    EXPECT_EQ(value->compare(otherValue), pointType()->runtimeId().compare(other->runtimeId()));
    EXPECT_EQ(otherValue->compare(value), other->runtimeId().compare(pointType()->runtimeId()));

    const auto thing = TypeTest::makeConcept(NameSpace(), "Thing");
    EXPECT_EQ(value->compare(ValueKey::make(TypeKey::make(thing))), 0);  // 28 before 29
    // Values of different kinds are ordered by type code, and an enumeration's code comes before a
    // structure's.
    EXPECT_EQ(value->compare(ValueEnumeration::make(TypeTest::makeEnumeration(NameSpace(), "E", {"a"}))), 2);
    EXPECT_FALSE(value->equal(ValueInt64::make(1)));

    // The first argument becomes the error domain and the second the text in brackets. A matching
    // type passes without raising.
    value->checkType("C", "W", *pointType());
    expectError(raised([&] { value->checkType("C", "W", *other); }), "C", "TypeErrors", 110,
                "expected geo::Other, got geo::Point [W].");
    expectError(raised([&] { value->equal(nullptr); }), "Oktra.ValueStructure", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueStructure::equal].");
    expectError(raised([&] { value->compare(nullptr); }), "Oktra.ValueStructure", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueStructure::compare].");
}

TEST(ValueStructure, CopyIsDeep) {
    const auto segment = makeStructure(geo(), "Segment", {{"start", pointType(), nullptr}});
    const auto value = ValueStructure::make(segment);
    // Replaces the default Point, so the copy below has a nested value of its own to duplicate.
    value->set("start", point(1, 2));

    const auto copy = ValueStructure::cast(Value::copy(value));
    EXPECT_NE(copy.get(), value.get());
    EXPECT_TRUE(copy->equal(value));
    EXPECT_EQ(copy->compare(value), 1);
    EXPECT_EQ(copy->hash(), value->hash());

    // Writes through the copy's nested Point. If the copy were shallow, the source would show x=8
    // as well.
    ValueStructure::cast(copy->at("start"))->set("x", ValueInt64::make(8));
    EXPECT_EQ(value->representation(), "{start={x=1, y=2}}");
    EXPECT_EQ(copy->representation(), "{start={x=8, y=2}}");

    // at hands out the stored value itself.
    ValueStructure::cast(value->at("start"))->set("y", ValueInt64::make(5));
    EXPECT_EQ(value->representation(), "{start={x=1, y=5}}");
}
