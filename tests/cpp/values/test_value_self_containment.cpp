/*
 * Checks that a store is refused when it would make a value contain itself, directly or through
 * other holders. Before a store, the incoming value is searched for the container that would
 * receive it, and if it is found the store fails with code 40 and changes nothing. The tests cover
 * short loops, deep and heavily shared graphs, and harmless sharing. A longer table goes through
 * the ways a value can come to be held, because the search is skipped for a container that is not
 * recorded as held.
 */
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

// The component and place differ between the containers, while the code and the wording are the
// same for all of them.
void expectRefused(const std::function<void()>& store, const std::string& component, const std::string& where) {
    expectError(raised(store), component, "ContainerErrors", 40, "a value cannot contain itself [" + where + "].");
}

}  // namespace

TEST(ValueSelfContainment, AnyRefusesItselfDirectlyAndThroughOthers) {
    const auto any = ValueAny::make();
    // Nothing holds this any yet, so the direct case must be caught even though no other value is
    // involved.
    expectRefused([&] { any->wrap(any); }, "Oktra.ValueAny", "Oktra::ValueAny::wrap");
    EXPECT_TRUE(any->isNil());

    const auto outer = ValueAny::make();
    const auto inner = ValueAny::make(outer);
    // The inner any already holds the outer one, so this store would close outer -> inner ->
    // outer. It is refused at the store that closes the loop, since the earlier one was still
    // harmless.
    expectRefused([&] { outer->wrap(inner); }, "Oktra.ValueAny", "Oktra::ValueAny::wrap");
    // The inner any still holds an empty one: nil:any for the content, then :any for itself.
    EXPECT_EQ(inner->description(), "nil:any:any");

    const auto optional = ValueOptional::make(TypeOptional::make(anyType()));
    const auto holder = ValueAny::make(optional);
    expectRefused([&] { optional->wrap(holder); }, "Oktra.ValueOptional", "Oktra::ValueOptional::wrap");
    // The loop is hidden two levels down: the incoming any holds an any that holds the holder.
    // Looking only at the direct content would miss it.
    expectRefused([&] { holder->wrap(ValueAny::make(ValueAny::make(holder))); }, "Oktra.ValueAny",
                  "Oktra::ValueAny::wrap");
    // The optional is still nil after its refused store.
    EXPECT_TRUE(optional->isNil());
}

TEST(ValueSelfContainment, TupleAndStructureRefuseLoopsThroughTheirElements) {
    const auto tuple =
        ValueTuple::make(TypeTuple::make({anyType(), int32Type()}), {ValueAny::make(), ValueInt32::make(1)});
    // The element type any admits the new value, so it is the search that refuses it, not the type
    // check. The tuple then still prints its old first element.
    expectRefused([&] { tuple->set(0, ValueAny::make(tuple)); }, "Oktra.ValueTuple", "Oktra::ValueTuple::set");
    EXPECT_EQ(tuple->representation(), "(nil, 1)");

    // Neither field has a default given, so payload starts as nil and pair as a tuple with one
    // nil.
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
    // The structure keeps this very tuple, not a copy, which is why later changes to the tuple can
    // close a loop through the structure.
    value->set("pair", held);
    expectRefused([&] { held->set(0, ValueAny::make(value)); }, "Oktra.ValueTuple", "Oktra::ValueTuple::set");
    // Here at returns the any that the tuple really holds. Wrapping the structure in it would
    // close the loop from the innermost end, without calling set on the tuple or the structure.
    expectRefused([&] { ValueAny::cast(held->at(0))->wrap(value); }, "Oktra.ValueAny", "Oktra::ValueAny::wrap");
}

TEST(ValueSelfContainment, SharingAndCopiesAreNoLoops) {
    // One value held at several places is a tree with shared branches, not a loop.
    const auto shared = ValueAny::make(ValueInt32::make(5));
    const auto tuple = ValueTuple::make(TypeTuple::make({anyType(), anyType()}), {ValueAny::make(), ValueAny::make()});
    // The same any sits in both places. Finding a value twice is no fault: the store is refused
    // only if the search arrives at the receiving container.
    tuple->set(0, shared);
    tuple->set(1, shared);
    EXPECT_EQ(tuple->representation(), "(Any(5), Any(5))");

    // A copy of what holds the tuple is new: it may go into the tuple.
    const auto holder = ValueAny::make(tuple);
    // The copy is deep, so it holds a new tuple with the old elements. Storing holder itself would
    // close tuple -> holder -> tuple.
    tuple->set(0, holder->copy());
    EXPECT_EQ(tuple->representation(), "(Any((Any(5), Any(5))), Any(5))");

    // replace makes a new tuple, which nothing holds yet.
    const auto replaced = tuple->replace(1, ValueAny::make(tuple));
    EXPECT_EQ(replaced->representation(), "(Any((Any(5), Any(5))), Any((Any((Any(5), Any(5))), Any(5))))");

    // Values whose type cannot hold an any are never walked into, and never loop.
    const auto point = makeStructure(NameSpace(), "Point", {{"x", int64Type(), nullptr}});
    const auto any = ValueAny::make();
    any->wrap(ValueStructure::make(point));
    // Wrapping replaces the structure held before, and the nested any is accepted as it does not
    // lead back to the outer one.
    any->wrap(ValueAny::make(ValueStructure::make(point)));
    EXPECT_EQ(any->description(), "{x=0:int64}:Point:any:any");
}

TEST(ValueSelfContainment, ReachesFollowsEveryPath) {
    const auto leaf = ValueAny::make();
    auto top = ValueAny::make(leaf);
    // A deep chain is walked without deep recursion.
    for (int i = 0; i < 10000; ++i) top = ValueAny::make(top);
    // The first argument is where the search starts and the second is what it looks for, so the
    // relation has a direction: top leads to leaf, but leaf holds nothing.
    EXPECT_TRUE(ValueHolding::reaches(*top, *leaf));
    EXPECT_FALSE(ValueHolding::reaches(*leaf, *top));
    expectRefused([&] { leaf->wrap(top); }, "Oktra.ValueAny", "Oktra::ValueAny::wrap");

    // Shared branches are entered once: 64 levels of pairs that both hold the level below.
    std::shared_ptr<Value> level = ValueAny::make();
    // Keeps the lowest any, since level moves up with each round below.
    const auto bottom = level;
    const auto pairType = TypeTuple::make({anyType(), anyType()});
    // Each round doubles the number of paths to the bottom, giving 2^64 after 64 rounds. Following
    // every path would not finish, so values already visited must be skipped.
    for (int i = 0; i < 64; ++i) level = ValueAny::make(ValueTuple::make(pairType, {level, level}));
    EXPECT_TRUE(ValueHolding::reaches(*level, *bottom));
    // A target that is not there forces the search through the whole graph, where a successful one
    // may stop early.
    EXPECT_FALSE(ValueHolding::reaches(*level, *ValueAny::make()));
}

// A store into a container that no value holds skips the walk (nothing can reach it), so every
// way a value comes to be held must be recorded: a vector<any> held each way below, then given
// an any of its holder, closes a loop that must still be refused.
TEST(ValueSelfContainment, EveryWayOfHoldingIsSeen) {
    using Held = std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>;  // holder, held vector
    const auto vectorType = TypeVector::make(anyType());
    // A new empty vector<any> for each use, so no entry inherits a holder from another one.
    const auto fresh = [&] { return ValueVector::make(vectorType, false, nullptr); };
    const auto tupleType = TypeTuple::make({vectorType});
    const auto optionalType = TypeOptional::make(vectorType);
    const auto variantType = TypeVariant::make({vectorType, int32Type()});
    const auto record = makeStructure(NameSpace(), "Holder", {{"v", vectorType, nullptr}});
    const auto outerVector = TypeVector::make(vectorType);
    const auto setType = TypeSet::make(vectorType);
    const auto mapType = TypeMap::make(int32Type(), vectorType);
    const auto keyedType = TypeMap::make(vectorType, int32Type());
    const auto xarrayType = TypeXArray::make(vectorType);
    const auto one = ValueInt32::make(1);

    const std::vector<std::pair<const char*, std::function<Held()>>> ways = {
        {"tuple make",
         [&] {
             auto v = fresh();
             return Held{ValueTuple::make(tupleType, {v}), v};
         }},
        {"tuple set",
         [&] {
             auto t = ValueTuple::make(tupleType, {fresh()});
             auto v = fresh();
             t->set(0, v);
             return Held{t, v};
         }},
        {"tuple replace",
         [&] {
             auto v = fresh();
             // The tuple that replace was called on disappears at once, so the new tuple is the
             // one that has to count as holder.
             return Held{ValueTuple::make(tupleType, {fresh()})->replace(0, v), v};
         }},
        {"tuple copy",
         [&] {
             // A copy creates its own elements without a call to set. The vector is fetched from
             // the copy, because the one passed to make belongs to the original. The other copy
             // entries do the same.
             auto t = ValueTuple::make(tupleType, {fresh()})->copy();
             return Held{t, t->at(0)};
         }},
        {"optional make",
         [&] {
             auto v = fresh();
             return Held{ValueOptional::make(optionalType, v), v};
         }},
        {"optional wrap",
         [&] {
             auto o = ValueOptional::make(optionalType);
             auto v = fresh();
             o->wrap(v);
             return Held{o, v};
         }},
        {"optional copy",
         [&] {
             auto o = ValueOptional::make(optionalType, fresh())->copy();
             return Held{o, o->unwrap()};
         }},
        {"any make",
         [&] {
             auto v = fresh();
             return Held{ValueAny::make(v), v};
         }},
        {"any wrap",
         [&] {
             auto a = ValueAny::make();
             auto v = fresh();
             a->wrap(v);
             return Held{a, v};
         }},
        {"any copy",
         [&] {
             auto a = ValueAny::make(fresh())->copy();
             return Held{a, a->unwrap()};
         }},
        {"variant make",
         [&] {
             auto v = fresh();
             return Held{ValueVariant::make(variantType, v), v};
         }},
        {"variant wrap",
         [&] {
             // The variant starts with the integer, so the vector comes in through wrap and not
             // through make.
             auto w = ValueVariant::make(variantType, one);
             auto v = fresh();
             w->wrap(v);
             return Held{w, v};
         }},
        {"variant copy",
         [&] {
             auto w = ValueVariant::make(variantType, fresh())->copy();
             return Held{w, w->unwrap()};
         }},
        {"structure default",
         [&] {
             // No vector is passed in: the structure creates the default of its field itself, and
             // that value has to be recorded as held too.
             auto s = ValueStructure::make(record);
             return Held{s, s->at("v")};
         }},
        {"structure set",
         [&] {
             auto s = ValueStructure::make(record);
             auto v = fresh();
             s->set("v", v);
             return Held{s, v};
         }},
        {"structure copy",
         [&] {
             auto s = ValueStructure::make(record)->copy();
             return Held{s, s->at("v")};
         }},
        {"vector append",
         [&] {
             auto o = ValueVector::make(outerVector, false, nullptr);
             auto v = fresh();
             o->append(v);
             return Held{o, v};
         }},
        {"vector append typed",
         [&] {
             auto o = ValueVector::make(outerVector, false, nullptr);
             auto v = fresh();
             o->appendTyped(v);
             return Held{o, v};
         }},
        {"vector insert",
         [&] {
             auto o = ValueVector::make(outerVector, false, nullptr);
             auto v = fresh();
             o->insert(0, v);
             return Held{o, v};
         }},
        {"vector set",
         [&] {
             auto o = ValueVector::make(outerVector, false, nullptr);
             o->resize(1);
             auto v = fresh();
             o->set(0, v);
             return Held{o, v};
         }},
        {"vector resize",
         [&] {
             auto o = ValueVector::make(outerVector, false, nullptr);
             // Resize fills the new places with default vectors, which no caller ever handed in.
             // The last of them is used.
             o->resize(2);
             return Held{o, o->at(1)};
         }},
        {"vector copy",
         [&] {
             auto o = ValueVector::make(outerVector, false, nullptr);
             o->resize(1);
             o = o->copy();
             return Held{o, o->at(0)};
         }},
        {"vector extend",
         [&] {
             auto a = ValueVector::make(outerVector, false, nullptr);
             auto v = fresh();
             a->append(v);
             auto o = ValueVector::make(outerVector, false, nullptr);
             // The vector v is held by the source already, so the element is read back from the
             // extended vector to test what that one holds.
             o->extend(a);
             return Held{o, o->at(0)};
         }},
        {"set add",
         [&] {
             auto s = ValueSet::make(setType);
             s->add(fresh());
             // The set is asked for the object it stores, reached through the first entry of its
             // elements.
             return Held{s, s->elements().begin()->object};
         }},
        {"set copy",
         [&] {
             auto s = ValueSet::make(setType);
             s->add(fresh());
             s = s->copy();
             return Held{s, s->elements().begin()->object};
         }},
        {"map set",
         [&] {
             auto m = ValueMap::make(mapType);
             auto v = fresh();
             m->set(one, v);
             return Held{m, v};
         }},
        {"map set default",
         [&] {
             auto m = ValueMap::make(mapType);
             auto v = fresh();
             // The key is absent, so setDefault stores the given vector and it becomes held.
             m->setDefault(one, v);
             return Held{m, v};
         }},
        {"map copy",
         [&] {
             auto m = ValueMap::make(mapType);
             m->set(one, fresh());
             m = m->copy();
             return Held{m, m->at(one)};
         }},
        {"map key",
         [&] {
             auto m = ValueMap::make(keyedType);
             // Keys are held as well as mapped values, so a loop could run through a key.
             m->set(fresh(), one);
             return Held{m, m->entries().begin()->first};
         }},
        {"xarray append",
         [&] {
             auto x = ValueXArray::make(xarrayType);
             auto v = fresh();
             x->append(v);
             return Held{x, v};
         }},
        {"xarray copy",
         [&] {
             auto x = ValueXArray::make(xarrayType);
             x->append(fresh());
             x = x->copy();
             return Held{x, x->valuesByPosition().begin()->second};
         }},
        {"xarray storage",
         [&] {
             auto x = ValueXArray::make(xarrayType);
             auto v = fresh();
             const UUId position = UUId::create();
             // The storage is put in as a whole, without append or insert. The same position
             // stands in the first part and as the key of its value in the last.
             x->setStorage({{position}, {}, {{position, v}}});
             return Held{x, v};
         }},
    };
    for (const auto& [name, hold] : ways) {
        SCOPED_TRACE(name);
        // Keeps both ends alive during the check. The holder must exist when it is wrapped below.
        const auto [holder, held] = hold();
        const auto vector = ValueVector::cast(held);
        // The new any leads to the holder and from there to the vector, so the append must fail.
        // If one way of holding went unrecorded, the search would be skipped and the append would
        // succeed. The holder is captured by an initialiser because C++17 lambdas cannot capture a
        // structured binding by name.
        const Error error = raised([&, &holder = holder] { vector->append(ValueAny::make(holder)); });
        EXPECT_EQ(error.code(), 40);
        // The refusal comes before the element is added.
        EXPECT_TRUE(vector->empty());
    }
}

// appendTyped trusts the element's type, not its contents: a value that reaches the vector is
// refused as append refuses it, and a null as well.
TEST(ValueSelfContainment, TypedAppendStillRefusesLoopsAndNulls) {
    const auto vector = ValueVector::make(TypeVector::make(anyType()), false, nullptr);
    const auto holder = ValueVector::make(TypeVector::make(anyType()), false, nullptr);
    // Now holder leads to vector through an any, which prepares the indirect loop below.
    holder->append(ValueAny::make(vector));
    // The deep copy contains its own copy of the vector, still empty, and does not lead back to
    // the original. This is the one append that succeeds, hence the size of 1 further down.
    vector->append(ValueAny::make(holder->copy()));  // a copy holds no loop
    // The error names append although appendTyped was called, so both report the same place.
    expectRefused([&] { vector->appendTyped(ValueAny::make(holder)); }, "Oktra.ValueVector",
                  "Oktra::ValueVector::append");
    expectRefused([&] { vector->appendTyped(ValueAny::make(vector)); }, "Oktra.ValueVector",
                  "Oktra::ValueVector::append");
    EXPECT_EQ(vector->size(), 1u);
    expectError(raised([&] { vector->appendTyped(nullptr); }), "Oktra.ValueVector", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueVector::append].");
    const auto numbers = ValueVector::make(TypeVector::make(int32Type()), false, nullptr);
    numbers->appendTyped(ValueInt32::make(7));
    EXPECT_EQ(numbers->representation(), "[7]");
}
