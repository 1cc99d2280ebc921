#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

// Texts, hashes, comparisons and copies walk what a value holds; a value that held itself would
// never let them end, so every store that could close such a loop is refused.

namespace {

void expectRefused(const std::function<void()>& store, const std::string& component, const std::string& where) {
    expectError(raised(store), component, "ContainerErrors", 40, "a value cannot contain itself [" + where + "].");
}

}  // namespace

TEST(ValueSelfContainment, AnyRefusesItselfDirectlyAndThroughOthers) {
    const auto any = ValueAny::make();
    expectRefused([&] { any->wrap(any); }, "Oktra.ValueAny", "Oktra::ValueAny::wrap");
    EXPECT_TRUE(any->isNil());

    const auto outer = ValueAny::make();
    const auto inner = ValueAny::make(outer);
    expectRefused([&] { outer->wrap(inner); }, "Oktra.ValueAny", "Oktra::ValueAny::wrap");
    EXPECT_EQ(inner->description(), "nil:any:any");

    const auto optional = ValueOptional::make(TypeOptional::make(anyType()));
    const auto holder = ValueAny::make(optional);
    expectRefused([&] { optional->wrap(holder); }, "Oktra.ValueOptional", "Oktra::ValueOptional::wrap");
    expectRefused([&] { holder->wrap(ValueAny::make(ValueAny::make(holder))); }, "Oktra.ValueAny",
                  "Oktra::ValueAny::wrap");
    EXPECT_TRUE(optional->isNil());
}

TEST(ValueSelfContainment, TupleAndStructureRefuseLoopsThroughTheirElements) {
    const auto tuple =
        ValueTuple::make(TypeTuple::make({anyType(), int32Type()}), {ValueAny::make(), ValueInt32::make(1)});
    expectRefused([&] { tuple->set(0, ValueAny::make(tuple)); }, "Oktra.ValueTuple", "Oktra::ValueTuple::set");
    EXPECT_EQ(tuple->representation(), "(nil, 1)");

    const auto record = makeStructure(
        NameSpace(), "Record", {{"payload", anyType(), nullptr}, {"pair", TypeTuple::make({anyType()}), nullptr}});
    const auto value = ValueStructure::make(record);
    expectRefused([&] { value->set("payload", ValueAny::make(value)); }, "Oktra.ValueStructure",
                  "Oktra::ValueStructure::set");
    // Deeper: structure -> tuple -> any -> structure.
    const auto pair = ValueTuple::make(TypeTuple::make({anyType()}), {ValueAny::make(value)});
    expectRefused([&] { value->set("pair", pair); }, "Oktra.ValueStructure", "Oktra::ValueStructure::set");
    EXPECT_EQ(value->representation(), "{payload=nil, pair=(nil)}");

    // The loop closed from the other end: the tuple already held by the structure.
    const auto held = ValueTuple::make(TypeTuple::make({anyType()}), {ValueAny::make()});
    value->set("pair", held);
    expectRefused([&] { held->set(0, ValueAny::make(value)); }, "Oktra.ValueTuple", "Oktra::ValueTuple::set");
    expectRefused([&] { ValueAny::cast(held->at(0))->wrap(value); }, "Oktra.ValueAny", "Oktra::ValueAny::wrap");
}

TEST(ValueSelfContainment, SharingAndCopiesAreNoLoops) {
    // One value held at several places is a tree with shared branches, not a loop.
    const auto shared = ValueAny::make(ValueInt32::make(5));
    const auto tuple = ValueTuple::make(TypeTuple::make({anyType(), anyType()}), {ValueAny::make(), ValueAny::make()});
    tuple->set(0, shared);
    tuple->set(1, shared);
    EXPECT_EQ(tuple->representation(), "(Any(5), Any(5))");

    // A copy of what holds the tuple is new: it may go into the tuple.
    const auto holder = ValueAny::make(tuple);
    tuple->set(0, holder->copy());
    EXPECT_EQ(tuple->representation(), "(Any((Any(5), Any(5))), Any(5))");

    // replace makes a new tuple, which nothing holds yet.
    const auto replaced = tuple->replace(1, ValueAny::make(tuple));
    EXPECT_EQ(replaced->representation(), "(Any((Any(5), Any(5))), Any((Any((Any(5), Any(5))), Any(5))))");

    // Values whose type cannot hold an any are never walked into, and never loop.
    const auto point = makeStructure(NameSpace(), "Point", {{"x", int64Type(), nullptr}});
    const auto any = ValueAny::make();
    any->wrap(ValueStructure::make(point));
    any->wrap(ValueAny::make(ValueStructure::make(point)));
    EXPECT_EQ(any->description(), "{x=0:int64}:Point:any:any");
}

TEST(ValueSelfContainment, ReachesFollowsEveryPath) {
    const auto leaf = ValueAny::make();
    auto top = ValueAny::make(leaf);
    // A deep chain is walked without deep recursion.
    for (int i = 0; i < 10000; ++i) top = ValueAny::make(top);
    EXPECT_TRUE(ValueHolding::reaches(*top, *leaf));
    EXPECT_FALSE(ValueHolding::reaches(*leaf, *top));
    expectRefused([&] { leaf->wrap(top); }, "Oktra.ValueAny", "Oktra::ValueAny::wrap");

    // Shared branches are entered once: 64 levels of pairs that both hold the level below.
    std::shared_ptr<Value> level = ValueAny::make();
    const auto bottom = level;
    const auto pairType = TypeTuple::make({anyType(), anyType()});
    for (int i = 0; i < 64; ++i) level = ValueAny::make(ValueTuple::make(pairType, {level, level}));
    EXPECT_TRUE(ValueHolding::reaches(*level, *bottom));
    EXPECT_FALSE(ValueHolding::reaches(*level, *ValueAny::make()));
}
