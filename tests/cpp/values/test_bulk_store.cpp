#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "Oktra_Types.h"
#include "Oktra_Values.h"

// ValueSet::extend and ValueMap::setEach store many values at once (appended, inserted one by
// one, or merged into a new tree, as the sizes and order say); each must leave the container as
// repeated add / set would, keep the same element or key object of equal ones, and count a
// modification exactly when a key came in.

using namespace Oktra;

namespace {

std::shared_ptr<ValueSet> doubleSet() {
    return ValueSet::make(TypeSet::make(TypeDouble::instance()));
}

std::shared_ptr<ValueMap> doubleMap() {
    return ValueMap::make(TypeMap::make(TypeDouble::instance(), TypeInt64::instance()));
}

double nanWithPayload(uint64_t payload) {
    const uint64_t bits = 0x7FF8000000000000ULL | payload;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Numbers with repeats, NaNs of several payloads and both zeros: equal but distinguishable.
std::vector<double> numbers(std::mt19937& random, size_t count, int range) {
    std::vector<double> out;
    for (size_t i = 0; i < count; ++i) {
        const int kind = static_cast<int>(random() % 20);
        if (kind == 0)
            out.push_back(nanWithPayload(random() % 5 + 1));
        else if (kind == 1)
            out.push_back(random() % 2 ? 0.0 : -0.0);
        else
            out.push_back(static_cast<double>(static_cast<int>(random() % static_cast<uint32_t>(range))));
    }
    return out;
}

ValueList valuesOf(const std::vector<double>& numbers) {
    ValueList values;
    for (double d : numbers) values.push_back(ValueDouble::make(d));
    return values;
}

}  // namespace

TEST(BulkStore, SetExtendKeepsWhatAddKeeps) {
    std::mt19937 random(5);
    // (held, added, range): appends, a few among many, merges, all already held.
    const struct {
        size_t held, added;
        int range;
    } cases[] = {{0, 3000, 1000}, {3000, 100, 5000}, {500, 3000, 2000}, {2000, 2000, 50}, {1000, 1000, 100000}};
    for (const auto& c : cases) {
        auto bulk = doubleSet();
        auto single = doubleSet();
        const auto first = valuesOf(numbers(random, c.held, c.range));
        const auto second = valuesOf(numbers(random, c.added, c.range));
        bulk->extend(first);
        for (const auto& v : first) single->add(v);
        const uint64_t before = bulk->modifications();
        const uint64_t sizeBefore = bulk->size();
        bulk->extend(second);
        for (const auto& v : second) single->add(v);
        ASSERT_TRUE(bulk->equal(single));
        // What add kept (for a double, the first of equal ones: -0.0 or 0.0, a NaN's object).
        auto a = bulk->elements().begin();
        for (auto b = single->elements().begin(); b != single->elements().end(); ++a, ++b) {
            ASSERT_EQ(a->object.get(), b->object.get());
            ASSERT_EQ(a->bits, b->bits);
        }
        EXPECT_EQ(bulk->modifications() != before, bulk->size() != sizeBefore);
    }
}

TEST(BulkStore, MapSetEachKeepsWhatSetKeeps) {
    std::mt19937 random(6);
    const struct {
        size_t held, added;
        int range;
    } cases[] = {{0, 3000, 1000}, {3000, 100, 5000}, {500, 3000, 2000}, {2000, 2000, 50}, {1000, 1000, 100000}};
    for (const auto& c : cases) {
        auto bulk = doubleMap();
        auto single = doubleMap();
        int64_t counter = 0;
        auto entriesOf = [&](const std::vector<double>& keys) {
            std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> entries;
            for (double d : keys) entries.emplace_back(ValueDouble::make(d), ValueInt64::make(counter++));
            return entries;
        };
        const auto first = entriesOf(numbers(random, c.held, c.range));
        const auto second = entriesOf(numbers(random, c.added, c.range));
        bulk->setEach(first);
        for (const auto& [k, v] : first) single->set(k, v);
        const uint64_t before = bulk->modifications();
        const uint64_t sizeBefore = bulk->size();
        bulk->setEach(second);
        for (const auto& [k, v] : second) single->set(k, v);
        ASSERT_TRUE(bulk->equal(single));
        // The first key object and the last value object of equal keys.
        auto a = bulk->entries().begin();
        for (auto b = single->entries().begin(); b != single->entries().end(); ++a, ++b) {
            ASSERT_EQ(a->first.get(), b->first.get());
            ASSERT_EQ(a->second.get(), b->second.get());
        }
        EXPECT_EQ(bulk->modifications() != before, bulk->size() != sizeBefore);
    }
}

TEST(BulkStore, NewValuesForHeldKeysOnlyKeepTheStoreInPlace) {
    auto map = doubleMap();
    std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> entries;
    for (int i = 0; i < 100; ++i) entries.emplace_back(ValueDouble::make(i), ValueInt64::make(i));
    map->setEach(entries);
    const auto* slot = &map->entries().begin()->second;
    const uint64_t before = map->modifications();
    std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> again;
    for (int i = 99; i >= 0; --i) again.emplace_back(ValueDouble::make(i), ValueInt64::make(-i));
    EXPECT_FALSE(map->setEach(again));
    EXPECT_EQ(map->modifications(), before);
    EXPECT_EQ(&map->entries().begin()->second, slot);  // positions an iterator holds stay valid
    EXPECT_EQ(ValueInt64::cast(map->at(ValueDouble::make(7)))->value(), -7);
}

TEST(BulkStore, AFailingValueLeavesTheOnesBeforeItStored) {
    auto set = doubleSet();
    ValueList values = {ValueDouble::make(3), ValueDouble::make(1), nullptr, ValueDouble::make(2)};
    EXPECT_THROW(set->extend(values), Error);
    EXPECT_EQ(set->size(), 2u);
    auto map = doubleMap();
    std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> entries = {
        {ValueDouble::make(3), ValueInt64::make(3)},
        {ValueDouble::make(1), ValueString::make("not an int64")},
        {ValueDouble::make(2), ValueInt64::make(2)}};
    EXPECT_THROW(map->setEach(entries), Error);
    EXPECT_EQ(map->size(), 1u);
}
