/*
 * Exercises tuple values: how they are built, printed, hashed, changed, copied and ordered. A
 * tuple can be made from a declared type with matching elements, or from elements alone, in which
 * case its type is derived from theirs. The maker and set hold the objects they are given, whereas
 * replace and copy duplicate what they carry over, and the tests tell the two apart by comparing
 * pointers and by changing nested structures. Refused calls are checked for their exact error and
 * for leaving the tuple as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// Taking a vector by value lets callers write a braced list that mixes concrete type pointers,
// each converted to a pointer to Type.
std::shared_ptr<const TypeTuple> tupleOf(std::vector<std::shared_ptr<const Type>> types) {
    return TypeTuple::make(std::move(types));
}

}  // namespace

TEST(ValueTuple, EmptyTuple) {
    // Created from the type alone, with no elements to pass, so this also covers the default of
    // tuple<>.
    const auto empty = ValueTuple::cast(Value::create(tupleOf({})));
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(empty->representation(), "()");
    EXPECT_EQ(empty->description(), "():tuple<>");
    // Nothing is folded for an empty tuple, so its hash is 0, like that of a structure without
    // fields.
    EXPECT_EQ(empty->hash(), 0u);
    EXPECT_FALSE(empty->isAValidIndex(0));
    // The index error, not the empty-container error.
    expectError(raised([&] { empty->at(0); }), "Oktra.ValueTuple", "ContainerErrors", -2,
                "Index 0 is out of range [Oktra::ValueTuple::at].");
}

TEST(ValueTuple, TextsAndHash) {
    const auto single = ValueTuple::make({ValueInt64::make(7)});
    EXPECT_EQ(single->representation(), "(7)");
    // The element prints as a bare 7, because the tuple type that follows already states int64.
    EXPECT_EQ(single->description(), "(7):tuple<int64>");

    const ValuePtr five = ValueInt32::make(5);
    const ValuePtr word = ValueString::make("w");
    const auto pair = ValueTuple::make({five, word});
    // No type was passed, so it is derived from the elements in their order.
    EXPECT_EQ(pair->typeTuple()->representation(), "tuple<int32, string>");
    EXPECT_EQ(pair->representation(), "(5, 'w')");
    // The fold depends on order, so the next check can swap the same two elements and expect a
    // different hash.
    EXPECT_EQ(pair->hash(), fold({five->hash(), word->hash()}));
    EXPECT_NE(pair->hash(), ValueTuple::make({word, five})->hash());

    // A polymorphic member describes its element with the element's own type.
    const auto mixed = ValueTuple::make(tupleOf({anyType(), int64Type()}), {ValueAny::make(five), ValueInt64::make(7)});
    EXPECT_EQ(mixed->representation(), "(Any(5), 7)");
    // The 5 carries int32:any because the member type any does not tell what is held. The 7 needs
    // no such note.
    EXPECT_EQ(mixed->description(), "(5:int32:any, 7):tuple<any, int64>");

    const NameSpace geo = TypeTest::nameSpace("1b2c3d4e-5f60-4718-9a2b-3c4d5e6f7a8b", "geo");
    const auto point = makeStructure(geo, "Point", {{"x", int64Type(), nullptr}});
    // The same kind of Point is placed once under its own type and once inside an any, to set the
    // two ways of describing it side by side.
    const auto withPoint = ValueTuple::make(tupleOf({point, anyType()}),
                                            {ValueStructure::make(point), ValueAny::make(ValueStructure::make(point))});
    // Under the declared type the Point prints only its values, {x=0}. Inside the any it is
    // described in full, with field types and qualified name.
    EXPECT_EQ(withPoint->description(), "({x=0}, {x=0:int64}:geo::Point:any):tuple<geo::Point, any>");
    // The namespace shortens both the element descriptions and the tuple type at the end.
    EXPECT_EQ(withPoint->descriptionInNameSpace(geo), "({x=0}, {x=0:int64}:Point:any):tuple<Point, any>");
}

TEST(ValueTuple, DefaultsAndMakers) {
    const auto tuple = ValueTuple::cast(Value::create(tupleOf({TypeBool::instance(), stringType()})));
    // Default elements are the shared objects of their types, so pointers are compared here, not
    // just values.
    EXPECT_EQ(tuple->at(0).get(), ValueBool::falseValue().get());
    EXPECT_EQ(tuple->at(1).get(), ValueString::emptyValue().get());
    // The tuple itself is never shared that way: each create returns a new one, as set could
    // otherwise change another holder's default.
    EXPECT_NE(Value::create(tuple->type()).get(), tuple.get());

    // Elements are shared, not copied.
    const ValuePtr five = ValueInt32::make(5);
    const auto made = ValueTuple::make(tupleOf({int32Type()}), {five});
    EXPECT_EQ(made->at(0).get(), five.get());
    EXPECT_EQ(made->slots().front().object.get(), five.get());

    // A wrong number of elements is reported with the two whole tuple types, one declared and one
    // derived from the elements given.
    expectError(raised([&] { ValueTuple::make(tupleOf({int32Type(), stringType()}), {five}); }), "Oktra.ValueTuple",
                "TypeErrors", 110, "expected tuple<int32, string>, got tuple<int32> [Oktra::ValueTuple::make].");
    // When the count is right, the error names just the element types that clash.
    expectError(raised([&] { ValueTuple::make(tupleOf({int64Type()}), {five}); }), "Oktra.ValueTuple", "TypeErrors",
                110, "expected int64, got int32 [Oktra::ValueTuple::make].");
    expectError(raised([&] { ValueTuple::make(tupleOf({int32Type()}), {nullptr}); }), "Oktra.ValueTuple",
                "ContainerErrors", 0, "Unexpected null value [Oktra::ValueTuple::make].");
    // Without a declared type the maker must ask each element for its type, so a null has to be
    // refused here too.
    expectError(raised([&] { ValueTuple::make({nullptr}); }), "Oktra.ValueTuple", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueTuple::make].");

    const ValuePtr number = ValueInt32::make(1);
    expectError(raised([&] { ValueTuple::cast(number); }), "Oktra.ValueTuple", "TypeErrors", 110,
                "expected tuple, got int32 [Oktra::ValueTuple::cast].");
}

// Runs the same bad arguments through set and replace, which share their checks and differ only in
// the method name they report.
TEST(ValueTuple, SetChecksIndexThenTypeAndChangesNothingOnFailure) {
    const auto tuple = ValueTuple::make({ValueInt64::make(1), ValueString::make("a")});
    struct Case {
        uint64_t index;
        ValuePtr value;
        std::string domain;
        int64_t code;
        std::string message;
    };
    // Index 2 is the first one past the end of a two-element tuple. Its value would fit the first
    // member, so the index is the sole fault. The null row uses the valid index 1, which keeps the
    // index error out of the way.
    const Case cases[] = {
        {2, ValueInt64::make(3), "ContainerErrors", -2, "Index 2 is out of range [Oktra::ValueTuple::set]."},
        {7, ValueString::make("x"), "ContainerErrors", -2, "Index 7 is out of range [Oktra::ValueTuple::set]."},
        {0, ValueString::make("x"), "TypeErrors", 110, "expected int64, got string [Oktra::ValueTuple::set]."},
        {1, nullptr, "ContainerErrors", 0, "Unexpected null value [Oktra::ValueTuple::set]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        expectError(raised([&] { tuple->set(c.index, c.value); }), "Oktra.ValueTuple", c.domain, c.code, c.message);
        // Checked inside the loop, so a refused set that still altered the tuple is tied to its
        // own row.
        EXPECT_EQ(tuple->representation(), "(1, 'a')");
        std::string replaceMessage = c.message;
        // Builds the message replace should give: the six characters "::set]" become "::replace]",
        // and the rest is identical.
        replaceMessage.replace(replaceMessage.find("::set]"), 6, "::replace]");
        expectError(raised([&] { tuple->replace(c.index, c.value); }), "Oktra.ValueTuple", c.domain, c.code,
                    replaceMessage);
    }

    const ValuePtr nine = ValueInt64::make(9);
    tuple->set(0, nine);
    // A successful set keeps the object passed in and does not copy it.
    EXPECT_EQ(tuple->at(0).get(), nine.get());
    EXPECT_EQ(tuple->representation(), "(9, 'a')");
}

TEST(ValueTuple, ReplaceLeavesTheSourceAndCopiesTheRest) {
    const auto point = makeStructure(NameSpace(), "Point", {{"x", int64Type(), nullptr}});
    const auto held = ValueStructure::make(point);
    // The first element is a structure that can be changed, which makes it possible to see whether
    // it is shared or copied.
    const auto tuple = ValueTuple::make({held, ValueInt64::make(1)});

    const ValuePtr two = ValueInt64::make(2);
    // Returns a new tuple: position 1 holds the object passed in, and the other element is a copy.
    const auto replaced = tuple->replace(1, two);
    EXPECT_NE(replaced.get(), tuple.get());
    EXPECT_EQ(tuple->representation(), "({x=0}, 1)");
    EXPECT_EQ(replaced->representation(), "({x=0}, 2)");
    EXPECT_EQ(replaced->at(1).get(), two.get());
    EXPECT_NE(replaced->at(0).get(), held.get());

    // Changes the structure through the new tuple. Were it shared, held and the source tuple would
    // show x=5 too.
    ValueStructure::cast(replaced->at(0))->set("x", ValueInt64::make(5));
    EXPECT_EQ(held->representation(), "{x=0}");
    EXPECT_EQ(tuple->representation(), "({x=0}, 1)");
}

TEST(ValueTuple, CopyEqualityAndOrder) {
    const auto point = makeStructure(NameSpace(), "Point", {{"x", int64Type(), nullptr}});
    const auto tuple = ValueTuple::make({ValueStructure::make(point), ValueString::make("a")});
    const auto copy = ValueTuple::cast(Value::copy(tuple));
    EXPECT_NE(copy.get(), tuple.get());
    EXPECT_TRUE(copy->equal(tuple));
    EXPECT_EQ(copy->compare(tuple), 1);
    EXPECT_EQ(copy->hash(), tuple->hash());
    // Setting x to 1 in the copy makes it greater than the source, whose x is still 0. The
    // comparisons below expect 2 one way and 0 the other.
    ValueStructure::cast(copy->at(0))->set("x", ValueInt64::make(1));
    EXPECT_EQ(tuple->representation(), "({x=0}, 'a')");
    EXPECT_FALSE(copy->equal(tuple));
    EXPECT_EQ(copy->compare(tuple), 2);
    EXPECT_EQ(tuple->compare(copy), 0);

    // The first differing element decides.
    const auto ab = ValueTuple::make({ValueInt32::make(1), ValueString::make("b")});
    const auto ba = ValueTuple::make({ValueInt32::make(2), ValueString::make("a")});
    // 1 against 2 settles it at the first position, although "b" comes after "a" at the second.
    EXPECT_EQ(ab->compare(ba), 0);
    EXPECT_EQ(ba->compare(ab), 2);

    // Different tuple types: unequal, ordered by runtime id whatever the elements.
    const auto wide = ValueTuple::make({ValueInt64::make(1)});
    const auto narrow = ValueTuple::make({ValueInt32::make(1)});
    EXPECT_FALSE(wide->equal(narrow));
    // The order of the two ids is read at run time and used as the expected result, so the test
    // does not depend on which type was made first.
    const int idOrder = wide->type()->runtimeId().compare(narrow->type()->runtimeId());
    EXPECT_EQ(wide->compare(narrow), idOrder);
    // By value -100 is below 100, but the types differ, so the elements are not consulted and the
    // id order applies again.
    EXPECT_EQ(ValueTuple::make({ValueInt64::make(-100)})->compare(ValueTuple::make({ValueInt32::make(100)})), idOrder);

    // Other kinds by type code.
    const auto optional = ValueOptional::make(TypeOptional::make(int32Type()));
    EXPECT_EQ(wide->compare(optional), 0);             // 19 before 20
    EXPECT_EQ(wide->compare(ValueInt32::make(1)), 2);  // 19 after 8
    EXPECT_FALSE(wide->equal(optional));

    expectError(raised([&] { wide->equal(nullptr); }), "Oktra.ValueTuple", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueTuple::equal].");
    expectError(raised([&] { wide->compare(nullptr); }), "Oktra.ValueTuple", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueTuple::compare].");
}

TEST(ValueTuple, CheckType) {
    const auto tuple = ValueTuple::make({ValueInt32::make(1)});
    // The type comes from a separate tupleOf call and is accepted because its members match.
    tuple->checkType("C", "W", *tupleOf({int32Type()}));
    // The expected type is the argument and the type got is the tuple's own. The domain and the
    // bracketed text are those the caller supplies.
    expectError(raised([&] { tuple->checkType("C", "W", *tupleOf({int64Type()})); }), "C", "TypeErrors", 110,
                "expected tuple<int64>, got tuple<int32> [W].");
}
