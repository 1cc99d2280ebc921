#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Oktra_OrderedTree.h"

// The B+ tree behind sets and maps, checked against std::set / std::map under random
// insertions, erasures and searches. Wide elements keep leaves small (8 per leaf), so a few
// thousand elements build trees of three and four levels, whose splits, merges and borrows are
// all reached.

using namespace Oktra;

namespace {

struct Wide {
    int key = 0;
    char payload[60] = {};
};
struct WideOrder {
    bool operator()(const Wide& a, const Wide& b) const { return a.key < b.key; }
    bool operator()(const Wide& a, int b) const { return a.key < b; }
    bool operator()(int a, const Wide& b) const { return a < b.key; }
};

// The same order with images (the key's bits, flipped to sort as unsigned): a tree then searches
// by the images kept beside its elements and separators. With `imageless`, keys above it have no
// image, and the first such element makes the tree compare keys from then on.
struct ImagedOrder : WideOrder {
    int imageless = 1 << 30;
    bool imaging() const { return true; }
    bool imageOf(int key, uint64_t& image) const {
        if (key > imageless) return false;
        image = static_cast<uint64_t>(static_cast<int64_t>(key)) ^ (uint64_t{1} << 63);
        return true;
    }
    bool imageOf(const Wide& w, uint64_t& image) const { return imageOf(w.key, image); }
};

using WideSet = OrderedSet<Wide, WideOrder>;
using ImagedSet = OrderedSet<Wide, ImagedOrder>;
using IntMap = OrderedMap<int, std::string, std::less<>>;

Wide wide(int key) {
    Wide w;
    w.key = key;
    return w;
}

template <class Set>
std::vector<int> keysOf(const Set& tree) {
    std::vector<int> keys;
    for (const Wide& w : tree) keys.push_back(w.key);
    return keys;
}

template <class Set>
std::vector<int> keysBackward(const Set& tree) {
    std::vector<int> keys;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) keys.push_back(it->key);
    return keys;
}

bool sameEntries(const IntMap& map, const std::map<int, std::string>& model) {
    return std::equal(map.begin(), map.end(), model.begin(), model.end(),
                      [](const auto& a, const auto& b) { return a.first == b.first && a.second == b.second; });
}

template <class Set>
void expectSame(const Set& tree, const std::set<int>& model) {
    ASSERT_TRUE(tree.wellFormed());
    ASSERT_EQ(tree.size(), model.size());
    ASSERT_EQ(tree.empty(), model.empty());
    const std::vector<int> forward(model.begin(), model.end());
    ASSERT_EQ(keysOf(tree), forward);
    ASSERT_EQ(keysBackward(tree), std::vector<int>(model.rbegin(), model.rend()));
    // nth and indexOf agree with the position in the model.
    for (size_t i = 0; i < forward.size(); i += 1 + forward.size() / 40) {
        const auto at = tree.nth(i);
        ASSERT_EQ(at->key, forward[i]);
        ASSERT_EQ(tree.indexOf(at), i);
    }
    ASSERT_EQ(tree.indexOf(tree.end()), tree.size());
}

// One random run: `steps` operations on keys in [0, range), inserting with the given bias.
template <class Set = WideSet>
void randomRun(uint32_t seed, int range, int steps, int insertPercent, Set tree = Set{}) {
    std::mt19937 random(seed);
    auto draw = [&](int bound) { return static_cast<int>(random() % static_cast<uint32_t>(bound)); };
    std::set<int> model;
    for (int step = 0; step < steps; ++step) {
        const int key = draw(range);
        const int operation = draw(100);
        if (operation < insertPercent) {
            switch (draw(3)) {
                case 0: {  // insert
                    const auto [position, inserted] = tree.insert(wide(key));
                    ASSERT_EQ(inserted, model.insert(key).second);
                    ASSERT_EQ(position->key, key);
                    break;
                }
                case 1: {  // the values' way: search, then insert before the found place
                    const auto place = tree.lower_bound(key);
                    if (place != tree.end() && place->key == key) break;
                    const auto position = tree.insertBefore(place, wide(key));
                    ASSERT_EQ(position->key, key);
                    model.insert(key);
                    break;
                }
                default: {  // above every key
                    const int above = model.empty() ? key : *model.rbegin() + 1 + draw(3);
                    const auto position = tree.appendLast(wide(above));
                    ASSERT_EQ(position->key, above);
                    model.insert(above);
                    break;
                }
            }
        } else if (!model.empty()) {
            switch (draw(4)) {
                case 0: {
                    const auto found = tree.find(key);
                    ASSERT_EQ(found != tree.end(), model.count(key) == 1);
                    if (found != tree.end()) {
                        tree.erase(found);
                        model.erase(key);
                    }
                    break;
                }
                case 1:
                    tree.erase(tree.begin());
                    model.erase(model.begin());
                    break;
                case 2:
                    tree.erase(std::prev(tree.end()));
                    model.erase(std::prev(model.end()));
                    break;
                default: {
                    const size_t index = static_cast<size_t>(draw(static_cast<int>(model.size())));
                    const int erased = tree.nth(index)->key;
                    ASSERT_EQ(erased, *std::next(model.begin(), static_cast<std::ptrdiff_t>(index)));
                    tree.erase(tree.nth(index));
                    model.erase(erased);
                    break;
                }
            }
        }
        // Searches, with keys held and keys between.
        const int probe = draw(range + 10) - 5;
        const auto lower = tree.lower_bound(probe);
        const auto modelLower = model.lower_bound(probe);
        ASSERT_EQ(lower == tree.end(), modelLower == model.end());
        if (lower != tree.end()) {
            ASSERT_EQ(lower->key, *modelLower);
        }
        const auto upper = tree.upper_bound(probe);
        const auto modelUpper = model.upper_bound(probe);
        ASSERT_EQ(upper == tree.end(), modelUpper == model.end());
        if (upper != tree.end()) {
            ASSERT_EQ(upper->key, *modelUpper);
        }
        if (step % 97 == 0) expectSame(tree, model);
    }
    expectSame(tree, model);
    // Empty it from the middle out; then it serves again.
    while (!model.empty()) {
        const int key = *std::next(model.begin(), static_cast<std::ptrdiff_t>(model.size() / 2));
        tree.erase(tree.find(key));
        model.erase(key);
    }
    expectSame(tree, model);
    tree.insert(wide(7));
    EXPECT_EQ(keysOf(tree), std::vector<int>{7});
}

}  // namespace

TEST(OrderedTree, MatchesStdSetUnderRandomChanges) {
    struct Case {
        uint32_t seed;
        int range;
        int steps;
        int insertPercent;
    };
    // Growing, churning near a steady size, and shrinking phases over small and large key ranges.
    const Case cases[] = {
        {1, 50, 3000, 60}, {2, 5000, 20000, 70}, {3, 100000, 20000, 55}, {4, 3000, 20000, 50}, {5, 1000000, 12000, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        randomRun(c.seed, c.range, c.steps, c.insertPercent);
        // The same runs searched by images: every move of elements and separators keeps them.
        randomRun<ImagedSet>(c.seed, c.range, c.steps, c.insertPercent);
        // Keys in the top tenth of the range have no image: the tree orders by images until the
        // first of them comes, by keys afterwards.
        ImagedOrder partly;
        partly.imageless = c.range - c.range / 10;
        randomRun<ImagedSet>(c.seed, c.range, c.steps, c.insertPercent, ImagedSet(partly));
    }
}

TEST(OrderedTree, AscendingAndDescendingBuildsThenErasures) {
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        WideSet tree;
        std::set<int> model;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const int key = ascending ? i : n - i;
            if (ascending)
                tree.appendLast(wide(key));
            else
                tree.insert(wide(key));
            model.insert(key);
        }
        expectSame(tree, model);
        // Every other one, then the rest from the front: merges and borrows at every level.
        for (int i = 0; i <= n; i += 2) {
            const auto found = tree.find(i);
            if (found == tree.end()) continue;
            tree.erase(found);
            model.erase(i);
        }
        expectSame(tree, model);
        while (!model.empty()) {
            tree.erase(tree.begin());
            model.erase(model.begin());
            if (model.size() % 1000 == 0) expectSame(tree, model);
        }
        EXPECT_TRUE(tree.empty());
        EXPECT_EQ(tree.begin(), tree.end());
    }
}

TEST(OrderedTree, MapEntriesCopiesMovesAndMerges) {
    IntMap map;
    std::map<int, std::string> model;
    std::mt19937 random(11);
    for (int i = 0; i < 5000; ++i) {
        const int key = static_cast<int>(random() % 3000);
        const std::string text = std::to_string(i);
        // Insert or assign, as ValueMap::set does.
        const auto place = map.lower_bound(key);
        if (place != map.end() && place->first == key)
            place->second = text;
        else
            map.insertBefore(place, {key, text});
        model[key] = text;
    }
    ASSERT_EQ(map.size(), model.size());
    EXPECT_TRUE(sameEntries(map, model));

    IntMap copied(map);
    IntMap moved(std::move(map));
    EXPECT_TRUE(map.empty());  // NOLINT: a moved-from tree is empty
    EXPECT_TRUE(sameEntries(copied, model));
    EXPECT_TRUE(sameEntries(moved, model));
    copied.erase(copied.find(model.begin()->first));
    EXPECT_EQ(copied.size() + 1, moved.size());  // the copy is its own
    copied = moved;
    EXPECT_TRUE(sameEntries(copied, model));

    // The merge outputs of the values append through appender().
    IntMap evens, odds, united;
    for (const auto& [key, text] : model) (key % 2 == 0 ? evens : odds).appendLast({key, text});
    std::set_union(evens.begin(), evens.end(), odds.begin(), odds.end(), united.appender(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_TRUE(sameEntries(united, model));
    united.clear();
    EXPECT_TRUE(united.empty());
    EXPECT_EQ(united.find(3), united.end());
    EXPECT_EQ(united.lower_bound(3), united.end());
}
