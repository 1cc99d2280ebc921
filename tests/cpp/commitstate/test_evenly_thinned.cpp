// The map that keeps its entries evenly spaced along a line within a budget.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Oktra_EvenlyThinned.h"

using Oktra::EvenlyThinned;

namespace {

using Thinned = EvenlyThinned<int, std::string, std::hash<int>>;

// The positions of the entries kept, among 0 to `last`.
std::string keptPositions(Thinned& map, int last) {
    std::string text;
    for (int position = 0; position <= last; ++position)
        if (map.find(position) != nullptr) text += (text.empty() ? "" : " ") + std::to_string(position);
    return text;
}

}  // namespace

// Entries at every 4th position, each costing 10, keyed by their position. Past the budget the
// spacing doubles and only the entries on it stay, whatever their age; off the spacing, nothing
// is taken; a key already held is kept as it was.
TEST(EvenlyThinned, ThinsOutEvenlyNotOldestFirst) {
    Thinned map(4);
    for (int position = 0; position <= 40; ++position) map.put(position, "at", static_cast<uint64_t>(position), 10, 60);
    // 11 entries of 10 pass 60: the spacing went to 8 (6 entries), then stays.
    EXPECT_EQ(keptPositions(map, 40), "0 8 16 24 32 40");
    EXPECT_EQ(map.level(), 1u);
    EXPECT_EQ(map.spacing(), 8u);
    EXPECT_EQ(map.cost(), 60u);
    EXPECT_FALSE(map.takes(44));
    map.put(44, "late", 44, 10, 60);
    EXPECT_EQ(map.find(44), nullptr);
    // One more on the spacing passes the budget again: every 16th stays.
    map.put(48, "at", 48, 10, 60);
    EXPECT_EQ(keptPositions(map, 48), "0 16 32 48");
    map.put(16, "again", 16, 10, 60);
    EXPECT_EQ(map.find(16)->mapped, "at");
    map.erase(16);
    EXPECT_EQ(map.cost(), 30u);
    map.clear();
    EXPECT_EQ(map.level(), 0u);
    EXPECT_TRUE(map.takes(4));
}

// Before each thinning, each entry that stays is told, while those let go can still be found: an
// entry may take on the part of the one below it.
TEST(EvenlyThinned, KeptEntriesTakeOnThoseLetGo) {
    Thinned map(1);
    const auto recost = [&](Thinned::Entry& entry) {
        const auto* below = map.find(static_cast<int>(entry.position) - 1);
        if (below != nullptr && below->position % map.spacing() != 0) {
            entry.mapped += "+" + below->mapped;
            entry.cost += below->cost / 2;
        }
    };
    for (int position = 1; position <= 4; ++position)
        map.put(position, std::to_string(position), static_cast<uint64_t>(position), 10, 35, recost);
    // The fourth passed 35: 2 and 4 stay, each with what 1 and 3 held, and fit.
    EXPECT_EQ(keptPositions(map, 4), "2 4");
    EXPECT_EQ(map.find(2)->mapped, "2+1");
    EXPECT_EQ(map.find(4)->mapped, "4+3");
    EXPECT_EQ(map.cost(), 30u);
}

// An entry larger than the budget is kept apart, alone until the next such, and thins nothing.
TEST(EvenlyThinned, AnEntryLargerThanTheBudgetIsKeptAlone) {
    Thinned map(1);
    map.put(1, "small", 1, 10, 50);
    map.put(2, "large", 2, 80, 50);
    EXPECT_EQ(keptPositions(map, 3), "1 2");
    EXPECT_EQ(map.level(), 0u);
    EXPECT_EQ(map.cost(), 90u);
    map.put(3, "larger", 3, 90, 50);
    EXPECT_EQ(keptPositions(map, 3), "1 3");
    // Once the budget takes it, it counts among the others.
    map.put(4, "small", 4, 10, 200);
    EXPECT_EQ(keptPositions(map, 4), "1 3 4");
    EXPECT_EQ(map.cost(), 110u);
    map.put(5, "large", 5, 300, 200);
    map.erase(5);
    EXPECT_EQ(keptPositions(map, 5), "1 3 4");
    EXPECT_EQ(map.cost(), 110u);
}

// Entries of many lines at one position, which no spacing parts: past the budget the oldest put
// go, down to three, while a line of three that each cost more than their share stays whole.
TEST(EvenlyThinned, EntriesAtOnePositionGoOldestFirstPastTheBudget) {
    Thinned map(4);
    for (int key = 0; key < 10; ++key) map.put(key, "line " + std::to_string(key), 4, 10, 35);
    EXPECT_EQ(map.level(), 0u);
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.cost(), 30u);
    EXPECT_EQ(map.find(6), nullptr);
    for (int key : {7, 8, 9}) EXPECT_EQ(map.find(key)->mapped, "line " + std::to_string(key));
    // Erased and put again, a key is as new: the one put before it goes first.
    map.erase(7);
    map.put(7, "again", 4, 10, 35);
    map.put(10, "line 10", 4, 10, 35);
    EXPECT_EQ(map.find(8), nullptr);
    EXPECT_EQ(map.find(7)->mapped, "again");

    Thinned line(4);
    for (int position : {4, 8, 12}) line.put(position, "at", static_cast<uint64_t>(position), 20, 35);
    EXPECT_EQ(keptPositions(line, 12), "4 8 12");
    EXPECT_EQ(line.cost(), 60u);
}
