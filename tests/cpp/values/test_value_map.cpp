/*
 * Checks the sorted map value: lookups, changes, bulk updates, text, hash, order and the errors
 * raised for bad keys and values. Small helpers build int64 maps and sets from plain numbers, and
 * repeated error checks run from tables pairing a method name with a lambda, because the message
 * ends with that name. The later tests use structures, whose fields can change after insertion, to
 * show which objects the map shares with its callers and which it copies. The last one covers a
 * map that would end up containing itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// Returns the general pointer type, so the result can serve directly as key, value or default.
ValuePtr i64(int64_t n) {
    return ValueInt64::make(n);
}

std::shared_ptr<const TypeMap> int64Map() {
    return TypeMap::make(int64Type(), int64Type());
}

// Entries go in one by one through set, in the given order. A repeated key would therefore keep
// its last value, and the order of the list does not affect the finished map.
std::shared_ptr<ValueMap> mapOf(const std::vector<std::pair<int64_t, int64_t>>& entries) {
    auto map = ValueMap::make(int64Map());
    for (const auto& [key, value] : entries) map->set(i64(key), i64(value));
    return map;
}

std::shared_ptr<ValueSet> int64SetOf(const std::vector<int64_t>& numbers) {
    auto set = ValueSet::make(TypeSet::make(int64Type()));
    for (int64_t n : numbers) set->add(i64(n));
    return set;
}

}  // namespace

TEST(ValueMap, EmptyMap) {
    // The default value of a map type is an empty map, and the cast gives access to its map
    // methods.
    auto map = ValueMap::cast(Value::create(int64Map()));
    EXPECT_TRUE(map->empty());
    EXPECT_EQ(map->representation(), "{}");
    EXPECT_EQ(map->description(), "{}:map<int64, int64>");
    EXPECT_EQ(map->hash(), 0u);
    // pop is listed three times because its variants, with and without a default, report the same
    // place in the message.
    const std::vector<std::pair<const char*, std::function<void()>>> emptyCases = {
        {"min", [&] { map->min(); }},
        {"max", [&] { map->max(); }},
        {"popItem", [&] { map->popItem(); }},
        {"pop", [&] { map->pop(i64(1)); }},
        // A default does not make an empty map poppable.
        {"pop", [&] { map->pop(i64(1), i64(0)); }},
        // The emptiness is tested before the key.
        {"pop", [&] { map->pop(nullptr); }},
    };
    for (const auto& [where, call] : emptyCases)
        expectError(raised(call), "Oktra.ValueMap", "ContainerErrors", -2,
                    std::string("container is empty [Oktra::ValueMap::") + where + "].");
    // Removing from an empty map reports the missing key with code -1, not the emptiness code -2
    // that pop gives.
    expectError(raised([&] { map->remove(i64(1)); }), "Oktra.ValueMap", "ContainerErrors", -1,
                "Key 1 not found [Oktra::ValueMap::remove].");
    // discard accepts a missing key silently, which is its difference from remove.
    map->discard(i64(1));
    EXPECT_TRUE(map->empty());
}

TEST(ValueMap, TextsOrderAndHash) {
    const auto map = mapOf({{2, 20}, {1, 10}});
    EXPECT_EQ(map->representation(), "{1: 10, 2: 20}");
    EXPECT_EQ(map->description(), "{1: 10, 2: 20}:map<int64, int64>");
    // Hashes are folded as key, value, key, value in key order: 1, 10, 2, 20, although 2 was
    // inserted first. Maps with the same entries thus hash alike however they were filled.
    EXPECT_EQ(map->hash(), fold({i64(1)->hash(), i64(10)->hash(), i64(2)->hash(), i64(20)->hash()}));
    EXPECT_EQ(map->min()->representation(), "1");
    EXPECT_EQ(map->max()->representation(), "2");

    auto anyKeys = ValueMap::make(TypeMap::make(anyType(), int64Type()));
    anyKeys->set(ValueAny::make(ValueInt32::make(5)), i64(10));
    // The description spells out the type inside an any value, as in 5:int32:any, while the
    // representation just wraps it as Any(5).
    EXPECT_EQ(anyKeys->description(), "{5:int32:any: 10}:map<any, int64>");
    EXPECT_EQ(anyKeys->representation(), "{Any(5): 10}");
    auto anyValues = ValueMap::make(TypeMap::make(stringType(), anyType()));
    anyValues->set(ValueString::make("k"), ValueAny::make(i64(1)));
    EXPECT_EQ(anyValues->description(), "{'k': 1:int64:any}:map<string, any>");
}

TEST(ValueMap, ReadAndChange) {
    auto map = mapOf({{1, 10}});
    // Setting an existing key replaces its value, so the size stays at 1.
    map->set(i64(1), i64(11));
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(map->at(i64(1))->representation(), "11");
    EXPECT_TRUE(map->contains(i64(1)));
    EXPECT_FALSE(map->contains(i64(2)));
    // A null default is allowed and comes back as it is, which lets a caller test for absence.
    EXPECT_EQ(map->get(i64(2), nullptr), nullptr);
    const ValuePtr fallback = i64(99);
    EXPECT_EQ(map->get(i64(2), fallback).get(), fallback.get());
    EXPECT_EQ(map->get(i64(1), fallback)->representation(), "11");
    // The default is checked against the value type even though key 1 is present and the default
    // would not be needed.
    expectError(raised([&] { map->get(i64(1), ValueString::make("x")); }), "Oktra.ValueMap", "TypeErrors", 110,
                "expected int64, got string [Oktra::ValueMap::get].");
    expectError(raised([&] { map->at(i64(2)); }), "Oktra.ValueMap", "ContainerErrors", -1,
                "Key 2 not found [Oktra::ValueMap::at].");

    // setDefault keeps what is there and inserts what is not.
    const ValuePtr twenty = i64(20);
    EXPECT_EQ(map->setDefault(i64(1), i64(0))->representation(), "11");
    // The stored object itself is returned, not a copy, so the addresses match.
    EXPECT_EQ(map->setDefault(i64(2), twenty).get(), twenty.get());
    EXPECT_EQ(map->representation(), "{1: 11, 2: 20}");

    // On a map with entries a missing key yields the default and removes nothing; on an empty map
    // the same call raises an error.
    EXPECT_EQ(map->pop(i64(3), fallback).get(), fallback.get());
    EXPECT_EQ(map->pop(i64(2))->representation(), "20");
    expectError(raised([&] { map->pop(i64(2)); }), "Oktra.ValueMap", "ContainerErrors", -1,
                "Key 2 not found [Oktra::ValueMap::pop].");
    // Key 0 is inserted last yet sorts first, which shows that popItem takes the entry with the
    // smallest key, not the newest one.
    map->set(i64(0), i64(5));
    const auto item = map->popItem();
    EXPECT_EQ(item->representation(), "(0, 5)");
    EXPECT_EQ(item->typeTuple()->representation(), "tuple<int64, int64>");
    EXPECT_EQ(map->representation(), "{1: 11}");
    EXPECT_EQ(map->entry(i64(1))->representation(), "(1, 11)");
    map->clear();
    EXPECT_TRUE(map->empty());
}

TEST(ValueMap, KeyAndValueChecks) {
    auto map = mapOf({{1, 10}});
    const ValuePtr word = ValueString::make("x");
    // Each lambda receives the key as a parameter, so the same ten calls can be run once with null
    // and once with a string. Other arguments are valid, which leaves the key as the sole reason
    // for a refusal.
    const std::vector<std::pair<const char*, std::function<void(const ValuePtr&)>>> keyed = {
        {"contains", [&](const ValuePtr& k) { map->contains(k); }},
        {"at", [&](const ValuePtr& k) { map->at(k); }},
        {"get", [&](const ValuePtr& k) { map->get(k, nullptr); }},
        {"entry", [&](const ValuePtr& k) { map->entry(k); }},
        {"set", [&](const ValuePtr& k) { map->set(k, i64(0)); }},
        {"setDefault", [&](const ValuePtr& k) { map->setDefault(k, i64(0)); }},
        {"remove", [&](const ValuePtr& k) { map->remove(k); }},
        {"discard", [&](const ValuePtr& k) { map->discard(k); }},
        {"pop", [&](const ValuePtr& k) { map->pop(k); }},
        {"pop", [&](const ValuePtr& k) { map->pop(k, i64(0)); }},
    };
    for (const auto& [name, call] : keyed) {
        const std::string where = std::string("Oktra::ValueMap::") + name;
        // The binding is captured under its own name through an initialiser because C++17 does not
        // let a lambda capture a structured binding directly.
        expectError(raised([&, &call = call] { call(nullptr); }), "Oktra.ValueMap", "ContainerErrors", 0,
                    "Unexpected null value [" + where + "].");
        expectError(raised([&, &call = call] { call(word); }), "Oktra.ValueMap", "TypeErrors", 110,
                    "expected int64, got string [" + where + "].");
    }
    for (const char* name : {"set", "setDefault"}) {
        const std::string where = std::string("Oktra::ValueMap::") + name;
        const auto call = [&](const ValuePtr& key, const ValuePtr& value) {
            if (std::string(name) == "set")
                map->set(key, value);
            else
                map->setDefault(key, value);
        };
        // Key 2 is valid and absent, so the call gets past the key check, and setDefault really
        // needs the value it is given.
        expectError(raised([&] { call(i64(2), nullptr); }), "Oktra.ValueMap", "ContainerErrors", 0,
                    "Unexpected null value [" + where + "].");
        expectError(raised([&] { call(i64(2), word); }), "Oktra.ValueMap", "TypeErrors", 110,
                    "expected int64, got string [" + where + "].");
    }
    // The refused calls changed nothing: neither key 2 nor a replaced value for key 1 is left
    // behind.
    EXPECT_EQ(map->representation(), "{1: 10}");
    expectError(raised([&] { ValueMap::cast(word); }), "Oktra.ValueMap", "TypeErrors", 110,
                "expected map, got string [Oktra::ValueMap::cast].");
}

TEST(ValueMap, UpdateUpdateKeysAndDiscardKeys) {
    const auto other = mapOf({{1, 5}, {3, 7}});
    auto target = mapOf({{1, 10}, {2, 20}});
    // updateKeys overwrites values of keys the target already has. Key 1 goes from 10 to 5, and
    // key 3 is not added.
    target->updateKeys(other);
    EXPECT_EQ(target->representation(), "{1: 5, 2: 20}");
    // The target is built anew, since the call before has already changed it; update then also
    // brings in key 3.
    target = mapOf({{1, 10}, {2, 20}});
    target->update(other);
    EXPECT_EQ(target->representation(), "{1: 5, 2: 20, 3: 7}");
    // The values are shared with the other map.
    EXPECT_EQ(target->at(i64(3)).get(), other->at(i64(3)).get());
    // Updating a map from itself is allowed and leaves its three entries in place.
    target->update(target);
    EXPECT_EQ(target->size(), 3u);

    const auto strings = ValueMap::make(TypeMap::make(int64Type(), stringType()));
    for (const char* name : {"update", "updateKeys"}) {
        const std::string where = std::string("Oktra::ValueMap::") + name;
        const auto call = [&](const std::shared_ptr<ValueMap>& o) {
            if (std::string(name) == "update")
                target->update(o);
            else
                target->updateKeys(o);
        };
        expectError(raised([&] { call(nullptr); }), "Oktra.ValueMap", "ContainerErrors", 0,
                    "Unexpected null value [" + where + "].");
        // The whole map type is compared before any entry is looked at: strings is empty and is
        // still refused.
        expectError(raised([&] { call(strings); }), "Oktra.ValueMap", "TypeErrors", 110,
                    "expected map<int64, int64>, got map<int64, string> [" + where + "].");
    }

    auto map = mapOf({{1, 10}, {2, 20}});
    // The set may contain keys the map lacks; 9 is passed over and 1 is removed.
    map->discardKeys(int64SetOf({1, 9}));
    EXPECT_EQ(map->representation(), "{2: 20}");
    expectError(raised([&] { map->discardKeys(nullptr); }), "Oktra.ValueMap", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueMap::discardKeys].");
    // An empty set of the wrong element type is refused as well, because the check concerns the
    // type and not the elements.
    expectError(raised([&] { map->discardKeys(ValueSet::make(TypeSet::make(stringType()))); }), "Oktra.ValueMap",
                "TypeErrors", 110, "expected int64, got string [Oktra::ValueMap::discardKeys].");
}

TEST(ValueMap, CompareAndEqual) {
    const auto one = mapOf({{9, 0}});
    const auto two = mapOf({{1, 0}, {2, 0}});
    EXPECT_EQ(one->compare(two), orderLess);  // fewer entries, whatever the keys
    EXPECT_EQ(two->compare(one), orderGreater);
    // With equal sizes the entries are compared from the smallest key on: 1 equals 1, then 3 is
    // greater than 2.
    EXPECT_EQ(mapOf({{1, 0}, {3, 0}})->compare(two), orderGreater);
    // The keys are the same here, so the values decide: 1 against 0 at key 2.
    EXPECT_EQ(mapOf({{1, 0}, {2, 1}})->compare(two), orderGreater);
    EXPECT_EQ(mapOf({{2, 0}, {1, 0}})->compare(two), orderEqual);
    EXPECT_TRUE(mapOf({{2, 0}, {1, 0}})->equal(two));
    EXPECT_EQ(mapOf({{2, 0}, {1, 0}})->hash(), two->hash());
    EXPECT_FALSE(mapOf({{1, 0}, {2, 1}})->equal(two));

    const auto emptyInts = mapOf({});
    const auto emptyStrings = ValueMap::make(TypeMap::make(int64Type(), stringType()));
    // Two empty maps of different types are neither equal nor of equal order; the runtime ids of
    // the types decide between them.
    EXPECT_FALSE(emptyInts->equal(emptyStrings));
    EXPECT_EQ(emptyInts->compare(emptyStrings), int64Map()->runtimeId().compare(emptyStrings->typeMap()->runtimeId()));
    EXPECT_EQ(emptyInts->compare(int64SetOf({})), orderGreater);  // map 23 after set 22
    expectError(raised([&] { one->compare(nullptr); }), "Oktra.ValueMap", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueMap::compare].");
    expectError(raised([&] { one->equal(nullptr); }), "Oktra.ValueMap", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueMap::equal].");

    // NaN keys are one key under the total order.
    auto doubles = ValueMap::make(TypeMap::make(TypeDouble::instance(), int64Type()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    doubles->set(ValueDouble::make(nan), i64(1));
    doubles->set(ValueDouble::make(1.0), i64(2));
    // NaN is not equal to itself under the usual floating-point comparison, so a plain == would
    // never find the first entry again. Here the third call replaces the value 1 with 3, and NaN
    // sorts after 1.0.
    doubles->set(ValueDouble::make(nan), i64(3));
    EXPECT_EQ(doubles->representation(), "{1.0: 2, nan: 3}");
}

TEST(ValueMap, KeysStayApart) {
    const NameSpace geo = TypeTest::nameSpace("1b2c3d4e-5f60-4718-9a2b-3c4d5e6f7a8b", "geo");
    const auto point = makeStructure(geo, "Point", {{"x", int64Type(), nullptr}});
    // Structures serve as both key and value because their fields can be changed after insertion,
    // which makes any sharing visible.
    auto map = ValueMap::make(TypeMap::make(point, point));
    auto key = ValueStructure::make(point);
    auto value = ValueStructure::make(point);
    map->set(key, value);
    // The key is stored as a copy, the value itself.
    key->set("x", i64(5));
    value->set("x", i64(6));
    EXPECT_EQ(map->representation(), "{{x=0}: {x=6}}");

    // entry: the key is a copy, the value the stored one.
    const auto entry = map->entry(ValueStructure::make(point));
    ValueStructure::cast(entry->at(0))->set("x", i64(7));
    ValueStructure::cast(entry->at(1))->set("x", i64(8));
    EXPECT_EQ(map->representation(), "{{x=0}: {x=8}}");
    // min and max hand out keys their holder may change.
    ValueStructure::cast(map->min())->set("x", i64(9));
    EXPECT_EQ(map->representation(), "{{x=0}: {x=8}}");
    // Lookup by the original content still works after the key handed out by min was changed to 9.
    EXPECT_TRUE(map->contains(ValueStructure::make(point)));

    // keys: a set of the keys type; changing what it hands out changes neither.
    const auto keys = map->keys();
    EXPECT_EQ(keys->typeSet()->representation(), "set<geo::Point>");
    // The set gives out a copy of its element too, so the 4 does not appear in it.
    ValueStructure::cast(keys->at(0))->set("x", i64(4));
    EXPECT_EQ(keys->representation(), "{{x=0}}");

    // copy copies values, not keys, and the two maps are independent.
    const auto copied = ValueMap::cast(Value::copy(map));
    // The key objects can be shared between the two maps because callers get copies of them; the
    // values are separate objects.
    EXPECT_EQ(copied->entries().begin()->first.get(), map->entries().begin()->first.get());
    EXPECT_NE(copied->entries().begin()->second.get(), map->entries().begin()->second.get());
    // The variable still refers to the value stored in the first map, so that map shows 1 while
    // the copy keeps the 8 it had when it was made.
    value->set("x", i64(1));
    EXPECT_EQ(map->representation(), "{{x=0}: {x=1}}");
    EXPECT_EQ(copied->representation(), "{{x=0}: {x=8}}");
}

TEST(ValueMap, RefusesToHoldItself) {
    // Any types for key and value are needed here, since a map wrapped in an any value then passes
    // the type check and meets the test for self-containment.
    auto map = ValueMap::make(TypeMap::make(anyType(), anyType()));
    EXPECT_EQ(raised([&] { map->set(ValueAny::make(i64(1)), ValueAny::make(map)); }).code(), 40);
    // The check covers the key side as well as the value side, with the same code 40.
    EXPECT_EQ(raised([&] { map->set(ValueAny::make(map), ValueAny::make(i64(1))); }).code(), 40);
    auto other = ValueMap::make(map->typeMap());
    // Another map may hold this one. Merging its entries would place the map inside itself, so
    // update has to look at the incoming values too.
    other->set(ValueAny::make(i64(1)), ValueAny::make(map));
    EXPECT_EQ(raised([&] { map->update(other); }).code(), 40);
    // Key Any(1) must already exist, as updateKeys skips keys the map lacks and would otherwise
    // never reach the offending value.
    map->set(ValueAny::make(i64(1)), ValueAny::make(i64(2)));
    EXPECT_EQ(raised([&] { map->updateKeys(other); }).code(), 40);
    // The refused updateKeys left the old value Any(2) in place.
    EXPECT_EQ(map->representation(), "{Any(1): Any(2)}");
}
