/*
 * Tests that ValueSet keeps typed values sorted and unique, and that its text, hash, errors,
 * comparison, algebra, copying and element storage agree with that. Small sets are built by adding
 * numbers in any order, then changed, and their text is compared because one string shows content
 * and order together. Failing calls run inside raised, and expectError gets the expected source,
 * group, code and full message. The later tests fill sets by several routes and hold them against
 * a sorted list or a std::set model, so a route that orders or drops numbers differently is
 * noticed. Tests share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_Definitions.h"
#include "Oktra_Serialization.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueWriter.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// setOf calls this for each set it builds, and the algebra tests combine those sets freely, so
// types from separate calls have to count as the same set type.
std::shared_ptr<const TypeSet> int64Set() {
    return TypeSet::make(int64Type());
}

// Sorting and dropping repeats is left to the set itself: {3, 1, 2, 3} comes out as {1, 2, 3}. An
// empty list gives an empty int64 set.
std::shared_ptr<ValueSet> setOf(const std::vector<int64_t>& numbers) {
    auto set = ValueSet::make(int64Set());
    for (int64_t n : numbers) set->add(ValueInt64::make(n));
    return set;
}

ValuePtr i64(int64_t n) {
    return ValueInt64::make(n);
}

}  // namespace

TEST(ValueSet, EmptySet) {
    const auto set = ValueSet::cast(Value::create(int64Set()));
    EXPECT_TRUE(set->empty());
    EXPECT_EQ(set->representation(), "{}");
    EXPECT_EQ(set->description(), "{}:set<int64>");
    // 0 is also the start value from which element hashes are combined, so folding over no
    // elements leaves it unchanged.
    EXPECT_EQ(set->hash(), 0u);
    // Searching an empty set is an ordinary miss and returns no value, whereas asking for a
    // position or an end element is an error.
    EXPECT_FALSE(set->index(i64(1)).has_value());
    // An empty set gets its own message here. An index past the end of a filled set has the same
    // code, -2, but a different text, so callers that look only at the code cannot tell the two
    // apart.
    expectError(raised([&] { set->at(0); }), "Oktra.ValueSet", "ContainerErrors", -2,
                "container is empty [Oktra::ValueSet::at].");
    struct Case {
        const char* where;
        std::function<void()> call;
    };
    // Each name is spliced into the expected message, so it must match the method's spelling
    // exactly. The lambdas hold set by reference and run while it is still alive.
    const std::vector<Case> emptyCases = {
        {"min", [&] { set->min(); }},
        {"max", [&] { set->max(); }},
        {"pop", [&] { set->pop(); }},
        {"popMax", [&] { set->popMax(); }},
    };
    for (const auto& c : emptyCases)
        expectError(raised(c.call), "Oktra.ValueSet", "ContainerErrors", -2,
                    std::string("container is empty [Oktra::ValueSet::") + c.where + "].");
}

TEST(ValueSet, OrderTextsAndHash) {
    // The repeated 3 is dropped, so four adds give three elements.
    const auto set = setOf({3, 1, 2, 3});
    EXPECT_EQ(set->size(), 3u);
    EXPECT_EQ(set->representation(), "{1, 2, 3}");
    EXPECT_EQ(set->description(), "{1, 2, 3}:set<int64>");
    // The hash folds the element hashes in ascending order, not in the order of the adds. Sets
    // with the same content therefore hash alike however they were filled.
    EXPECT_EQ(set->hash(), fold({i64(1)->hash(), i64(2)->hash(), i64(3)->hash()}));
    EXPECT_EQ(set->at(0)->representation(), "1");
    EXPECT_EQ(set->at(2)->representation(), "3");
    // With three elements the valid positions are 0 to 2, so 3 is the first one refused.
    expectError(raised([&] { set->at(3); }), "Oktra.ValueSet", "ContainerErrors", -2,
                "Index 3 is out of range [Oktra::ValueSet::at].");
    // The result is the zero-based position in sorted order: 3 was added first but sits at 2,
    // behind 1 and 2.
    EXPECT_EQ(set->index(i64(3)), 2u);
    EXPECT_EQ(set->index(i64(1)), 0u);
    EXPECT_FALSE(set->index(i64(7)).has_value());
    // Another kind is simply not found by index; contains refuses it.
    EXPECT_FALSE(set->index(ValueString::make("x")).has_value());
    // Unlike contains, index does not check for null itself. The null travels on to the element
    // comparison, which is why the error names ValueInt64::compare and not the set.
    expectError(raised([&] { set->index(nullptr); }), "Oktra.ValueInt64", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueInt64::compare].");
    EXPECT_EQ(set->min()->representation(), "1");
    EXPECT_EQ(set->max()->representation(), "3");

    // Polymorphic elements describe themselves.
    auto anySet = ValueSet::make(TypeSet::make(anyType()));
    // The two texts differ for elements of type any: the representation wraps the value as Any(5),
    // while the description spells out the type inside, 5:int32:any. In an int64 set the type
    // appears just once, after the braces.
    anySet->add(ValueAny::make(ValueInt32::make(5)));
    EXPECT_EQ(anySet->representation(), "{Any(5)}");
    EXPECT_EQ(anySet->description(), "{5:int32:any}:set<any>");
}

// Under plain floating-point rules NaN is neither less than nor equal to anything, which would
// break a sorted container. The set has to use an order that gives NaN a fixed place after the
// other numbers.
TEST(ValueSet, DoublesWithNaNKeepEveryElement) {
    auto set = ValueSet::make(TypeSet::make(TypeDouble::instance()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double d : {nan, 1.0, 2.0, nan}) set->add(ValueDouble::make(d));
    // Four adds leave three elements, 1.0, 2.0 and one NaN, because the two NaNs tie in the set's
    // order.
    EXPECT_EQ(set->size(), 3u);
    EXPECT_TRUE(std::isnan(ValueDouble::cast(set->max())->value()));
    EXPECT_TRUE(set->contains(ValueDouble::make(nan)));
    // This NaN is a different object from the stored one, so removal has to go by order and not by
    // identity or by the == operator.
    set->remove(ValueDouble::make(nan));
    EXPECT_EQ(set->representation(), "{1.0, 2.0}");
}

TEST(ValueSet, ChecksAndErrors) {
    auto set = setOf({1, 2});
    const ValuePtr word = ValueString::make("x");
    // The number 1 is in the set as an int64, so a refusal of this value can only come from its
    // type.
    const ValuePtr int32 = ValueInt32::make(1);
    struct Case {
        const char* where;
        std::function<void(const ValuePtr&)> call;
    };
    const std::vector<Case> cases = {
        {"add", [&](const ValuePtr& v) { set->add(v); }},
        {"contains", [&](const ValuePtr& v) { set->contains(v); }},
        {"remove", [&](const ValuePtr& v) { set->remove(v); }},
        {"discard", [&](const ValuePtr& v) { set->discard(v); }},
    };
    // All four calls check null first, then the type, and only then look at the content. The
    // expected error names the called method, so the checks must report the public entry point.
    for (const auto& c : cases) {
        const std::string where = std::string("Oktra::ValueSet::") + c.where;
        expectError(raised([&] { c.call(nullptr); }), "Oktra.ValueSet", "ContainerErrors", 0,
                    "Unexpected null value [" + where + "].");
        // A 32-bit integer is not converted: it is refused, not answered with false.
        expectError(raised([&] { c.call(int32); }), "Oktra.ValueSet", "TypeErrors", 110,
                    "expected int64, got int32 [" + where + "].");
        EXPECT_EQ(raised([&] { c.call(word); }).code(), 110);
    }
    // None of the refused calls above may have changed the set.
    EXPECT_EQ(set->representation(), "{1, 2}");

    // remove insists that the key is present and raises otherwise; discard, just below, ignores
    // the same missing 9 and changes nothing.
    expectError(raised([&] { set->remove(i64(9)); }), "Oktra.ValueSet", "ContainerErrors", -1,
                "Key 9 not found [Oktra::ValueSet::remove].");
    set->discard(i64(9));
    set->discard(i64(1));
    EXPECT_EQ(set->representation(), "{2}");

    expectError(raised([&] { ValueSet::cast(i64(1)); }), "Oktra.ValueSet", "TypeErrors", 110,
                "expected set, got int64 [Oktra::ValueSet::cast].");
}

// pop takes the smallest element and popMax the largest, whatever the insertion order: from {1, 3,
// 5} they take 1 and then 5, leaving 3.
TEST(ValueSet, PopAndPopMax) {
    auto set = setOf({5, 1, 3});
    EXPECT_EQ(set->pop()->representation(), "1");
    EXPECT_EQ(set->representation(), "{3, 5}");
    EXPECT_EQ(set->popMax()->representation(), "5");
    EXPECT_EQ(set->representation(), "{3}");
    set->clear();
    EXPECT_TRUE(set->empty());
}

// Comparison goes by size first and then element by element in sorted order. {5} is thus less than
// {1, 2}, even though 5 is the larger number.
TEST(ValueSet, CompareAndEqual) {
    const auto five = setOf({5});
    const auto oneTwo = setOf({1, 2});
    const auto oneThree = setOf({1, 3});
    EXPECT_EQ(five->compare(oneTwo), orderLess);  // fewer elements, whatever they are
    EXPECT_EQ(oneTwo->compare(five), orderGreater);
    // The sizes match and the first elements tie at 1, so 3 against 2 decides.
    EXPECT_EQ(oneThree->compare(oneTwo), orderGreater);
    EXPECT_EQ(oneTwo->compare(oneThree), orderLess);
    EXPECT_EQ(oneTwo->compare(setOf({2, 1})), orderEqual);
    EXPECT_TRUE(oneTwo->equal(setOf({2, 1})));
    EXPECT_FALSE(oneTwo->equal(oneThree));
    // Sets that are equal must have equal hashes, or lookups keyed by hash would miss one of them.
    EXPECT_EQ(oneTwo->hash(), setOf({2, 1})->hash());

    // Other kinds by type code; other set types by runtime id.
    EXPECT_FALSE(oneTwo->equal(i64(1)));
    EXPECT_EQ(oneTwo->compare(i64(1)), orderGreater);
    const auto strings = ValueSet::make(TypeSet::make(stringType()));
    const auto emptyInts = setOf({});
    EXPECT_FALSE(emptyInts->equal(strings));
    // Both sets are empty, so size and elements cannot decide and the types do. The expected
    // result is computed from the runtime ids, which keeps the test independent of which id
    // happens to be smaller.
    EXPECT_EQ(emptyInts->compare(strings), int64Set()->runtimeId().compare(strings->typeSet()->runtimeId()));
    expectError(raised([&] { oneTwo->equal(nullptr); }), "Oktra.ValueSet", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueSet::equal].");
    expectError(raised([&] { oneTwo->compare(nullptr); }), "Oktra.ValueSet", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueSet::compare].");

    // Two distinct empty sets of one type.
    const auto a = setOf({});
    const auto b = setOf({});
    EXPECT_TRUE(a->equal(b));
    EXPECT_EQ(a->compare(b), orderEqual);
    // With no elements there is nothing to share and nothing to be missing, so two empty sets are
    // disjoint and also subset and superset of each other.
    EXPECT_TRUE(a->isDisjoint(b));
    EXPECT_TRUE(a->isSubset(b));
    EXPECT_TRUE(a->isSuperset(b));
}

TEST(ValueSet, Algebra) {
    // Each row carries one expected text per operation, used for both the form that returns a new
    // set and the form that updates in place, so the two cannot drift apart.
    struct Case {
        std::vector<int64_t> a, b;
        const char* unionText;
        const char* intersectionText;
        const char* differenceText;
        const char* symmetricText;
        bool disjoint, subset, superset;
    };
    // The rows cover partial overlap, no overlap, a in b, b in a, and an empty a. In the first row
    // 2 and 3 are shared, so the difference is {1} and the symmetric difference is {1, 4}.
    const std::vector<Case> cases = {
        {{1, 2, 3}, {2, 3, 4}, "{1, 2, 3, 4}", "{2, 3}", "{1}", "{1, 4}", false, false, false},
        {{1, 2}, {3, 4}, "{1, 2, 3, 4}", "{}", "{1, 2}", "{1, 2, 3, 4}", true, false, false},
        {{2}, {1, 2, 3}, "{1, 2, 3}", "{2}", "{}", "{1, 3}", false, true, false},
        {{1, 2, 3}, {3}, "{1, 2, 3}", "{3}", "{1, 2}", "{1, 2}", false, false, true},
        {{}, {1}, "{1}", "{}", "{}", "{1}", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(setOf(c.a)->representation() + " with " + setOf(c.b)->representation());
        const auto a = setOf(c.a);
        const auto b = setOf(c.b);
        EXPECT_EQ(a->union_(b)->representation(), c.unionText);
        EXPECT_EQ(a->intersection(b)->representation(), c.intersectionText);
        EXPECT_EQ(a->difference(b)->representation(), c.differenceText);
        EXPECT_EQ(a->symmetricDifference(b)->representation(), c.symmetricText);
        EXPECT_EQ(a->isDisjoint(b), c.disjoint);
        EXPECT_EQ(a->isSubset(b), c.subset);
        EXPECT_EQ(a->isSuperset(b), c.superset);
        // The operands are unchanged; the update forms give the same sets.
        EXPECT_TRUE(a->equal(setOf(c.a)));
        // The update forms are listed as member pointers so that one loop can run them. They must
        // keep this exact signature, or the table no longer compiles.
        const std::vector<std::pair<void (ValueSet::*)(const std::shared_ptr<ValueSet>&), const char*>> updates = {
            {&ValueSet::unionUpdate, c.unionText},
            {&ValueSet::intersectionUpdate, c.intersectionText},
            {&ValueSet::differenceUpdate, c.differenceText},
            {&ValueSet::symmetricDifferenceUpdate, c.symmetricText},
        };
        for (const auto& [update, text] : updates) {
            // An update changes its target, so each one starts from a new copy of a. With a shared
            // target the second update would work on the first one's result.
            auto target = setOf(c.a);
            ((*target).*update)(b);
            EXPECT_EQ(target->representation(), text);
            EXPECT_EQ(b->representation(), setOf(c.b)->representation());
        }
    }
}

// Here the argument is the set being changed. An update that walks its argument while inserting or
// erasing would disturb its own iteration, so this aliasing needs its own test.
TEST(ValueSet, AlgebraWithItself) {
    auto set = setOf({1, 2});
    const auto unionSet = set->union_(set);
    // Even when the result has the same content, union_ must return a separate object, since
    // changing the result must not change the operand.
    EXPECT_NE(unionSet.get(), set.get());
    EXPECT_TRUE(unionSet->equal(set));
    EXPECT_TRUE(set->intersection(set)->equal(set));
    EXPECT_TRUE(set->difference(set)->empty());
    EXPECT_TRUE(set->symmetricDifference(set)->empty());
    EXPECT_TRUE(set->isSubset(set));
    EXPECT_TRUE(set->isSuperset(set));
    // A set with elements shares them with itself and so is not disjoint from itself; only the
    // empty set is, as the next check shows.
    EXPECT_FALSE(set->isDisjoint(set));
    EXPECT_TRUE(setOf({})->isDisjoint(setOf({})));
    // Union and intersection with itself must leave the content alone, while symmetric difference
    // and difference must empty the set.
    set->unionUpdate(set);
    set->intersectionUpdate(set);
    EXPECT_EQ(set->representation(), "{1, 2}");
    set->symmetricDifferenceUpdate(set);
    EXPECT_TRUE(set->empty());
    auto other = setOf({1});
    other->differenceUpdate(other);
    EXPECT_TRUE(other->empty());
}

TEST(ValueSet, AlgebraChecks) {
    auto set = setOf({1});
    const auto strings = ValueSet::make(TypeSet::make(stringType()));
    // The wrapper type returns void, so calls that return a set or a bool fit in one table with
    // those that return nothing. Each name must match its method, as it becomes part of the
    // expected message.
    const std::vector<std::pair<const char*, std::function<void(const std::shared_ptr<ValueSet>&)>>> operations = {
        {"union_", [&](auto o) { set->union_(o); }},
        {"intersection", [&](auto o) { set->intersection(o); }},
        {"difference", [&](auto o) { set->difference(o); }},
        {"symmetricDifference", [&](auto o) { set->symmetricDifference(o); }},
        {"unionUpdate", [&](auto o) { set->unionUpdate(o); }},
        {"intersectionUpdate", [&](auto o) { set->intersectionUpdate(o); }},
        {"differenceUpdate", [&](auto o) { set->differenceUpdate(o); }},
        {"symmetricDifferenceUpdate", [&](auto o) { set->symmetricDifferenceUpdate(o); }},
        {"isDisjoint", [&](auto o) { set->isDisjoint(o); }},
        {"isSubset", [&](auto o) { set->isSubset(o); }},
        {"isSuperset", [&](auto o) { set->isSuperset(o); }},
    };
    for (const auto& [name, call] : operations) {
        const std::string where = std::string("Oktra::ValueSet::") + name;
        // The init capture gives the lambda a plain reference, because not all compilers accept
        // capturing a structured binding directly.
        expectError(raised([&, &call = call] { call(nullptr); }), "Oktra.ValueSet", "ContainerErrors", 0,
                    "Unexpected null value [" + where + "].");
        // The string set is empty, so no element could cause this error: the set types themselves
        // are compared before any content is read.
        expectError(raised([&, &call = call] { call(strings); }), "Oktra.ValueSet", "TypeErrors", 110,
                    "expected set<int64>, got set<string> [" + where + "].");
    }
    EXPECT_EQ(set->representation(), "{1}");
}

TEST(ValueSet, SharingAndCopies) {
    const NameSpace geo = TypeTest::nameSpace("1b2c3d4e-5f60-4718-9a2b-3c4d5e6f7a8b", "geo");
    // A new Point has x = 0, as the texts below show, so two untouched Points count as equal
    // elements.
    const auto point = makeStructure(geo, "Point", {{"x", int64Type(), nullptr}});
    auto set = ValueSet::make(TypeSet::make(point));
    auto p = ValueStructure::make(point);
    set->add(p);
    // Changing the value after add does not reach the set.
    p->set("x", i64(5));
    EXPECT_EQ(set->representation(), "{{x=0}}");
    // An equal value is not added again, and no copy is made.
    set->add(ValueStructure::make(point));
    EXPECT_EQ(set->size(), 1u);

    // What the set hands out is the holder's own: changing it does not reorder the set.
    auto handed = ValueStructure::cast(set->min());
    // If this reached the stored element, the set would hold x = 9 in a place chosen for x = 0,
    // and the search for x = 0 below would fail.
    handed->set("x", i64(9));
    EXPECT_EQ(set->representation(), "{{x=0}}");
    EXPECT_TRUE(set->contains(ValueStructure::make(point)));

    // copy shares the element objects, and neither set changes through the other.
    set->add(p);
    auto copied = ValueSet::cast(Value::copy(set));
    EXPECT_NE(copied.get(), set.get());
    // The copy is cheap because both sets refer to the same element object; only the containers
    // are separate.
    EXPECT_EQ(copied->elements().begin()->object.get(), set->elements().begin()->object.get());
    copied->pop();
    EXPECT_EQ(set->representation(), "{{x=0}, {x=5}}");
    EXPECT_EQ(copied->representation(), "{{x=5}}");
    // A popped element still held by the other set comes out as a copy.
    auto popped = ValueStructure::cast(copied->pop());
    // The {x=5} element is still held by set, so popping it must not hand out the shared object.
    // Otherwise this write would turn the element in set into {x=1}.
    popped->set("x", i64(1));
    EXPECT_EQ(set->representation(), "{{x=0}, {x=5}}");

    // Immutable elements are handed out as they are; a number is kept without its object.
    const auto numbers = setOf({4});
    // An inline slot holds the number itself, so min has to build a value for the caller. A string
    // keeps its object, and min returns that same pointer, which is harmless because strings
    // cannot change.
    EXPECT_TRUE(numbers->elements().begin()->isInline());
    EXPECT_EQ(numbers->min()->representation(), "4");
    const auto texts = ValueSet::make(TypeSet::make(TypeString::instance()));
    texts->add(ValueString::make("a"));
    EXPECT_EQ(texts->min().get(), texts->elements().begin()->object.get());
}

TEST(ValueSet, Extend) {
    auto set = setOf({});
    auto int64Vector = ValueVector::make(TypeVector::make(int64Type()), false, StreamBinaryCodec::instance());
    for (int64_t n : {3, 1, 3}) int64Vector->append(i64(n));
    set->extend(int64Vector);
    EXPECT_EQ(set->representation(), "{1, 3}");
    // The null is written as a typed pointer to select the vector overload, since extend also
    // accepts a ValueList.
    expectError(raised([&] { set->extend(std::shared_ptr<ValueVector>()); }), "Oktra.ValueSet", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueSet::extend].");

    // The third element has the wrong type: the first two stay added.
    auto fresh = setOf({});
    // The list is added in order with no rollback: 7 and 8 go in, the string is refused with an
    // error that names add, and 9 is never reached.
    const auto error = raised([&] { fresh->extend(ValueList{i64(7), i64(8), ValueString::make("x"), i64(9)}); });
    expectError(error, "Oktra.ValueSet", "TypeErrors", 110, "expected int64, got string [Oktra::ValueSet::add].");
    EXPECT_EQ(fresh->representation(), "{7, 8}");
}

// A set that reached itself through an Any would give recursive work such as hashing or building
// the text no end, so adds and updates refuse it with code 40.
TEST(ValueSet, RefusesToHoldItself) {
    auto set = ValueSet::make(TypeSet::make(anyType()));
    EXPECT_EQ(raised([&] { set->add(ValueAny::make(set)); }).code(), 40);
    // An element of another set that holds this one cannot come in through an update.
    auto other = ValueSet::make(TypeSet::make(anyType()));
    other->add(ValueAny::make(i64(1)));
    auto holder = ValueAny::make(set);
    // After this, other contains an Any that holds set. Merging other into set would therefore
    // close a loop, although other itself is fine.
    other->addFresh(holder);
    EXPECT_EQ(raised([&] { set->unionUpdate(other); }).code(), 40);
    EXPECT_EQ(raised([&] { set->symmetricDifferenceUpdate(other); }).code(), 40);
    // The plain 1 in other could have been added on its own, yet set is still empty: a refused
    // update leaves no partial result.
    EXPECT_TRUE(set->empty());
    // A new set can hold it.
    EXPECT_EQ(set->union_(other)->size(), 2u);
}

namespace {

// A kind's extremes, signs, both zeros and its NaN (for the reals), in no order.
template <class Kind>
ValueList numbersOf(std::initializer_list<typename Kind::NumberType> numbers) {
    ValueList values;
    for (auto number : numbers) values.push_back(Kind::make(number));
    return values;
}

// The type code selects Kind, which makes the static_cast match the real type. The constexpr test
// keeps std::isnan away from integer kinds, for which the answer stays false.
bool isNaN(const Value& value) {
    bool nan = false;
    withNumberKind(value.typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
        if constexpr (std::is_floating_point_v<typename Kind::NumberType>)
            nan = std::isnan(static_cast<const Kind&>(value).value());
    });
    return nan;
}

// Builds a key from the type code and the bare number, with no value object, to reach the
// overloads of add and contains that take a ScalarKey.
ScalarKey keyOf(const Value& value) {
    ScalarKey key{value.typeCode()};
    withNumberKind(value.typeCode(),
                   [&]<class Kind>(std::type_identity<Kind>) { key.hold(static_cast<const Kind&>(value).value()); });
    return key;
}

}  // namespace

// Numbers are kept without their objects; every way in must order, hash, compare and write them
// as the objects would, for every width and sign (an inline narrow negative must not sort as a
// large unsigned number).
TEST(ValueSet, NumbersKeptInlineBehaveAsTheirObjects) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The lists are unsorted and sit at the edges of each width. Eight bits holding -1 read as
    // unsigned give 255, and 200 read as signed gives -56, so a wrong sign or width changes the
    // order.
    const std::vector<ValueList> cases = {
        numbersOf<ValueInt8>({5, -128, 127, -1, 0, 1}),
        numbersOf<ValueInt16>({300, -32768, 32767, -1, 0, -300}),
        numbersOf<ValueInt32>({70000, INT32_MIN, INT32_MAX, -1, 0, -70000}),
        numbersOf<ValueInt64>({1, INT64_MIN, INT64_MAX, -1, 0, -(int64_t{1} << 40)}),
        numbersOf<ValueUInt8>({200, 0, 255, 1, 128}),
        numbersOf<ValueUInt16>({40000, 0, 65535, 1, 32768}),
        numbersOf<ValueUInt32>({3000000000u, 0, UINT32_MAX, 1}),
        numbersOf<ValueUInt64>({UINT64_MAX, 0, uint64_t{1} << 63, 1}),
        numbersOf<ValueFloat>(
            {1.5f, -0.0f, static_cast<float>(-inf), static_cast<float>(nan), 0.0f, -2.5f, static_cast<float>(inf)}),
        numbersOf<ValueDouble>({1.5, -0.0, -inf, nan, 0.0, -2.5, inf, -1e300}),
    };
    for (const auto& values : cases) {
        const auto typeSet = TypeSet::make(primitiveTypeOfCode(values[0]->typeCode()));
        SCOPED_TRACE(typeSet->representation());
        ValueList sorted = values;
        // The sort must be stable: -0.0 and 0.0 compare equal, and unique below keeps the first of
        // a run, which is then the first one added. The float list shrinks from seven to six:
        // -inf, -2.5, -0.0, 1.5, inf, NaN.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a->compare(b) == orderLess; });
        // Equal numbers (0.0 and -0.0) keep the first one added.
        sorted.erase(std::unique(sorted.begin(), sorted.end(),
                                 [](const auto& a, const auto& b) { return a->compare(b) == orderEqual; }),
                     sorted.end());

        // The same numbers enter by four routes: as objects, as bare keys, in bulk through extend,
        // and by encoding the first set and decoding it again.
        auto added = ValueSet::make(typeSet);
        for (const auto& value : values) added->add(value);
        auto byKey = ValueSet::make(typeSet);
        for (const auto& value : values) byKey->add(keyOf(*value));
        auto extended = ValueSet::make(typeSet);
        extended->extend(values);
        const auto encoder = StreamBinaryCodec::instance()->createEncoder();
        ValueWriter::write(added, encoder);
        const auto decoded = ValueReader::decode(encoder->endEncoding(), Codec::check("StreamBinary"), typeSet,
                                                 Definitions::make(), false);

        // The expected hash is folded from the value objects in sorted order, apart from the set,
        // so inline numbers must hash exactly as their objects do.
        uint64_t hash = 0;
        for (const auto& value : sorted) hash = ValueHash::combine(hash, value->hash());
        for (const auto& set : {added, byKey, extended, ValueSet::cast(decoded)}) {
            // This is an ASSERT because the loop below indexes sorted by position, and a longer
            // set would read past its end.
            ASSERT_EQ(set->size(), sorted.size());
            size_t i = 0;
            for (const auto& slot : set->elements()) {
                const auto element = set->valueOf(slot);
                EXPECT_EQ(element->compare(sorted[i]), orderEqual) << element->representation();
                EXPECT_EQ(element->representation(), sorted[i]->representation());  // -0.0 stays -0.0
                EXPECT_EQ(slot.isInline(), !isNaN(*element));                       // a NaN keeps its object
                ++i;
            }
            EXPECT_EQ(set->hash(), hash);
            // A NaN equals only its own object, which extend shares and the others make anew.
            EXPECT_EQ(set->equal(added), set == added || set == extended || !isNaN(*sorted.back()));
            // compare treats two NaNs as a tie, so it reports equal order even where equal answers
            // false for separate NaN objects.
            EXPECT_EQ(set->compare(added), orderEqual);
            EXPECT_EQ(set->representation(), added->representation());
            // This runs over the full input, not the reduced list, so the zero that was dropped as
            // a duplicate must still be found through the one that was kept.
            for (const auto& value : values) {
                EXPECT_TRUE(set->contains(value));
                EXPECT_TRUE(set->contains(keyOf(*value)));
                EXPECT_TRUE(set->index(value).has_value());
            }
        }
    }
}

// Numbers added one by one wait to go into the tree together; every read sees them all, in
// any mix of adds, reads and removals, on both sides of the points where they settle.
TEST(ValueSet, NumbersAddedOneByOneAreSeenByEveryRead) {
    auto set = ValueSet::make(int64Set());
    std::set<int64_t> model;
    // The fixed seed makes each run perform the same steps, so a failure can be repeated.
    uint64_t state = 12345;
    // The multiplication wraps modulo 2^64 by design. The shift drops the low 33 bits, which
    // repeat with short periods in such a generator. The result lies in 0 to bound - 1, and bound
    // must not be 0, which is why callers that pass the model's size test for empty first.
    const auto random = [&state](uint64_t bound) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % bound;
    };
    const auto elements = [](const ValueSet& values) {
        std::vector<int64_t> numbers;
        for (const auto& element : values.values()) numbers.push_back(ValueInt64::cast(element)->value());
        return numbers;
    };
    // About 85 in 100 steps add, so many numbers can gather between reads. When the model is
    // empty, the at and pop cases fall through to the size check: operation 92 then ends up there.
    for (int step = 0; step < 60000; ++step) {
        const auto number = static_cast<int64_t>(random(20000)) - 10000;
        const uint64_t operation = random(100);
        if (operation < 85) {
            // Objects and bare keys are mixed at random, so both ways of adding meet in the same
            // set.
            if (random(2) == 0)
                set->add(i64(number));
            else
                set->add(keyOf(*i64(number)));
            model.insert(number);
        } else if (operation < 88) {
            EXPECT_EQ(set->contains(i64(number)), model.count(number) == 1);
        } else if (operation < 91) {
            set->discard(i64(number));
            model.erase(number);
        } else if (operation < 93 && !model.empty()) {
            const uint64_t index = random(model.size());
            // at counts in sorted order, and std::set iterates in that order too, so the same
            // offset must give the same number.
            EXPECT_EQ(ValueInt64::cast(set->at(index))->value(), *std::next(model.begin(), index));
        } else if (operation < 95 && !model.empty()) {
            EXPECT_EQ(ValueInt64::cast(set->pop())->value(), *model.begin());
            model.erase(model.begin());
        } else if (operation < 97) {
            EXPECT_EQ(set->size(), model.size());
        } else if (operation < 98) {
            // A number already held changes nothing, so iterators over the elements stay valid.
            if (model.empty()) continue;
            // The largest number in the model is known to be held, so adding it again must leave
            // the counter as it was.
            const uint64_t before = set->modifications();
            set->add(i64(*model.rbegin()));
            EXPECT_EQ(set->modifications(), before);
        } else if (random(20) == 0) {
            // The full comparison is costly and so runs in roughly one step of a thousand. It
            // stops the test at the first mismatch, since later steps would only repeat the
            // damage.
            ASSERT_EQ(elements(*set), std::vector<int64_t>(model.begin(), model.end())) << "step " << step;
        }
    }
    EXPECT_EQ(elements(*set), std::vector<int64_t>(model.begin(), model.end()));
    // A set built afresh in ascending order must equal one that went through thousands of mixed
    // adds and removals: history must not show in equality.
    EXPECT_EQ(setOf(std::vector<int64_t>(model.begin(), model.end()))->equal(set), true);
    set->clear();
    EXPECT_TRUE(set->empty());
}

// Of equal numbers (0.0 and -0.0) a set keeps the first added, whether the later one waits
// with it, meets it in the tree or comes through extend.
TEST(ValueSet, TheFirstOfEqualNumbersStaysAcrossSettling) {
    const auto doubles = TypeSet::make(primitiveTypeOfCode(TypeCode::Double));
    const auto zero = ValueDouble::make(0.0);
    const auto negativeZero = ValueDouble::make(-0.0);

    auto waiting = ValueSet::make(doubles);
    waiting->add(negativeZero);
    waiting->add(zero);
    auto settled = ValueSet::make(doubles);
    settled->add(negativeZero);
    // Reading the size between the two adds is what separates this case from the one above: the
    // second zero now meets a set that has already been read.
    ASSERT_EQ(settled->size(), 1u);
    settled->add(zero);
    auto extended = ValueSet::make(doubles);
    extended->add(negativeZero);
    extended->extend(ValueList{zero, ValueDouble::make(1.0)});
    auto many = ValueSet::make(doubles);
    // The first add, at i = 0, is -0.0, so that one must survive all the alternating zeros that
    // follow.
    for (int i = 0; i < 10000; ++i) many->add(ValueDouble::make(i % 2 == 0 ? -0.0 : 0.0));
    for (const auto& set : {waiting, settled, many, extended}) {
        // extended has two elements because it was also given 1.0; the others hold a single zero.
        EXPECT_EQ(set->size(), set == extended ? 2u : 1u);
        // The text is compared because 0.0 == -0.0 is true, so a numeric check could not tell
        // which zero was kept.
        EXPECT_EQ(set->at(0)->representation(), negativeZero->representation());
    }
}
