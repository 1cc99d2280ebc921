// The bounded cache under the commit database: which entries it forgets first, how their costs
// add up against the budget, and what it does with an entry that alone costs more.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Oktra_LruCache.h"

using Oktra::LruCache;

namespace {

using Cache = LruCache<int, std::string, std::hash<int>>;

// The keys 0..9 the cache still holds, and the cost it counts.
std::string held(const Cache& cache) {
    std::string text;
    for (int key = 0; key < 10; ++key)
        if (cache.contains(key)) text += std::to_string(key);
    return text + "/" + std::to_string(cache.cost());
}

}  // namespace

TEST(LruCache, ForgetsTheLeastRecentlyUsedBeyondItsBudget) {
    struct Case {
        const char* name;
        size_t budget;
        std::function<void(Cache&)> steps;
        const char* expected;  // keys held, then the cost counted
    } cases[] = {
        {"within the budget", 3, [](Cache& c) { c.put(1, "a"), c.put(2, "b"), c.put(3, "c"); }, "123/3"},
        {"the oldest goes", 3, [](Cache& c) { c.put(1, "a"), c.put(2, "b"), c.put(3, "c"), c.put(4, "d"); }, "234/3"},
        {"a find refreshes", 3, [](Cache& c) { c.put(1, "a"), c.put(2, "b"), c.put(3, "c"), c.find(1), c.put(4, "d"); },
         "134/3"},
        {"a put of a held key refreshes", 3,
         [](Cache& c) { c.put(1, "a"), c.put(2, "b"), c.put(3, "c"), c.put(1, "A"), c.put(4, "d"); }, "134/3"},
        {"an insert of a held key refreshes", 3,
         [](Cache& c) { c.put(1, "a"), c.put(2, "b"), c.put(3, "c"), c.insert(1, "A"), c.put(4, "d"); }, "134/3"},
        {"costs add up", 10, [](Cache& c) { c.put(1, "a", 4), c.put(2, "b", 4), c.put(3, "c", 4); }, "23/8"},
        {"a costly entry makes room for itself", 10,
         [](Cache& c) { c.put(1, "a", 3), c.put(2, "b", 3), c.put(3, "c", 3), c.put(4, "d", 9); }, "4/9"},
        {"one that costs more than the budget is not kept", 10, [](Cache& c) { c.put(1, "a", 3), c.put(2, "b", 11); },
         "1/3"},
        {"nor kept when it replaces one", 10, [](Cache& c) { c.put(1, "a", 3), c.put(1, "A", 11); }, "/0"},
        {"a new cost replaces the old", 10, [](Cache& c) { c.put(1, "a", 3), c.put(2, "b", 3), c.put(1, "A", 8); },
         "1/8"},
        {"a budget of nothing keeps nothing", 0, [](Cache& c) { c.put(1, "a"), c.insert(2, "b"); }, "/0"},
        {"erase gives the cost back", 10, [](Cache& c) { c.put(1, "a", 3), c.put(2, "b", 3), c.erase(1), c.erase(7); },
         "2/3"},
        {"clear", 10, [](Cache& c) { c.put(1, "a", 3), c.clear(), c.put(2, "b", 2); }, "2/2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cache cache(c.budget);
        c.steps(cache);
        EXPECT_EQ(held(cache), c.expected);
        EXPECT_LE(cache.cost(), cache.budget());
    }
}

TEST(LruCache, PutReplacesAndInsertKeeps) {
    Cache cache(10);
    cache.put(1, "first");
    cache.insert(1, "second");
    ASSERT_NE(cache.find(1), nullptr);
    EXPECT_EQ(*cache.find(1), "first");
    cache.put(1, "third");
    EXPECT_EQ(*cache.find(1), "third");
    EXPECT_EQ(cache.size(), 1u);
}

namespace {

// Every key in one cell's run of the index: each look-up probes, each removal moves cells back.
struct CollidingHash {
    size_t operator()(int) const { return 42; }
};

// Drives a cache of 40 keys through a long run of mixed calls, checking each step against a
// plain list in the order of use.
template <typename Hash>
void agreeWithAPlainModel() {
    struct Held {
        int key;
        std::string value;
        size_t cost;
    };
    LruCache<int, std::string, Hash> cache(12);
    std::vector<Held> model;  // most recently used first
    const auto refresh = [&](size_t at) {
        std::rotate(model.begin(), model.begin() + static_cast<long>(at), model.begin() + static_cast<long>(at) + 1);
    };
    const auto at = [&](int key) {
        for (size_t i = 0; i < model.size(); ++i)
            if (model[i].key == key) return static_cast<long>(i);
        return -1L;
    };
    const auto trim = [&] {
        size_t total = 0;
        for (const auto& held : model) total += held.cost;
        while (total > 12) total -= model.back().cost, model.pop_back();
    };
    unsigned seed = 7;
    for (int step = 0; step < 20000; ++step) {
        seed = seed * 1103515245 + 12345;
        const int key = static_cast<int>((seed >> 8) % 40);
        const size_t cost = (seed >> 16) % 5;
        const std::string value = std::to_string(step);
        const long found = at(key);
        switch ((seed >> 20) % 4) {
            case 0:
                if (const std::string* cached = cache.find(key); found < 0) {
                    EXPECT_EQ(cached, nullptr);
                } else {
                    ASSERT_NE(cached, nullptr);
                    EXPECT_EQ(*cached, model[static_cast<size_t>(found)].value);
                    refresh(static_cast<size_t>(found));
                }
                break;
            case 1:
                cache.put(key, value, cost);
                if (found >= 0) model.erase(model.begin() + found);
                model.insert(model.begin(), Held{key, value, cost});
                trim();
                break;
            case 2:
                cache.insert(key, value, cost);
                if (found >= 0) {
                    refresh(static_cast<size_t>(found));
                } else {
                    model.insert(model.begin(), Held{key, value, cost});
                    trim();
                }
                break;
            default:
                cache.erase(key);
                if (found >= 0) model.erase(model.begin() + found);
        }
        ASSERT_EQ(cache.size(), model.size()) << "step " << step;
        size_t total = 0;
        for (const auto& held : model) total += held.cost;
        ASSERT_EQ(cache.cost(), total) << "step " << step;
    }
    // The order of use decided every forgotten entry above; what is left is the model's.
    for (const auto& held : model) EXPECT_EQ(*cache.find(held.key), held.value);
}

}  // namespace

TEST(LruCache, AgreesWithAPlainModelOverLongRunsOfReusedEntries) {
    // Slots are reused once forgotten and the index is probed in place: a long run of mixed calls
    // must leave the same keys, values and costs as a plain list would, with spread hashes and
    // with every hash the same.
    {
        SCOPED_TRACE("spread hashes");
        agreeWithAPlainModel<std::hash<int>>();
    }
    {
        SCOPED_TRACE("one hash");
        agreeWithAPlainModel<CollidingHash>();
    }
}
