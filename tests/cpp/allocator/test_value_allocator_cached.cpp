// The value allocator with its per-thread caches and trees on, as the Release module runs it.
// The sanitized build switches them off so that the sanitizer sees every block; this executable
// compiles the allocator alone, without sanitizers, so that every build tests them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "Oktra_ValueAllocation.h"

namespace Oktra {
namespace {

static_assert(OKTRA_VALUE_CACHE == 1, "this executable tests the caches and the trees");

// A value-sized object whose words tell whether another block overlapped it.
struct Payload {
    explicit Payload(uint64_t seed) {
        for (auto& word : words) word = seed++;
    }
    bool intact(uint64_t seed) const {
        for (const auto word : words)
            if (word != seed++) return false;
        return true;
    }
    uint64_t words[6];
};

TEST(ValueAllocatorCached, FreedBlocksServeTheirSizeClassUpToTheCachesBound) {
    constexpr size_t count = ValueAllocation::keptPerClass + 10;
    const size_t before = ValueAllocation::cachedBlocks();
    std::vector<void*> blocks;
    for (size_t i = 0; i < count; ++i) {
        blocks.push_back(ValueAllocation::allocate(48));
        std::memset(blocks.back(), static_cast<int>(i), 48);
    }
    const std::set<void*> freed(blocks.begin(), blocks.end());
    ASSERT_EQ(freed.size(), count);
    for (void* block : blocks) ValueAllocation::deallocate(block, 48);
    // The class is full now, and no fuller.
    EXPECT_GE(ValueAllocation::cachedBlocks(), ValueAllocation::keptPerClass);
    EXPECT_LE(ValueAllocation::cachedBlocks(), before + ValueAllocation::keptPerClass);
    // Any size of the class (33 to 48 bytes) takes a block just freed.
    void* again = ValueAllocation::allocate(40);
    EXPECT_TRUE(freed.count(again));
    ValueAllocation::deallocate(again, 40);
}

TEST(ValueAllocatorCached, TreeValuesShareAlignedChunksThatTheLastFreeOnAnyThreadGivesBack) {
    constexpr uint64_t count = 5000;  // several chunks
    const size_t before = ValueAllocation::treeChunks();
    std::vector<std::shared_ptr<Payload>> made;
    {
        ValueAllocation::TreeScope scope(count);
        ASSERT_TRUE(ValueAllocation::inTree());
        for (uint64_t i = 0; i < count; ++i) made.push_back(makeValue<Payload>(i * 8));
    }
    EXPECT_FALSE(ValueAllocation::inTree());
    std::set<uintptr_t> chunks;
    for (uint64_t i = 0; i < count; ++i) {
        ASSERT_TRUE(made[i]->intact(i * 8)) << i;
        chunks.insert(ValueAllocation::chunkOf(made[i].get()));
    }
    EXPECT_GT(chunks.size(), 1u);
    EXPECT_EQ(ValueAllocation::treeChunks(), before + chunks.size());
    // A chunk stays while any of its values lives; the last free, here on another thread, frees it.
    for (uint64_t i = 1; i < count; i += 2) made[i].reset();
    EXPECT_EQ(ValueAllocation::treeChunks(), before + chunks.size());
    for (uint64_t i = 0; i < count; i += 2) ASSERT_TRUE(made[i]->intact(i * 8)) << i;
    std::thread([&made] { made.clear(); }).join();
    EXPECT_EQ(ValueAllocation::treeChunks(), before);
}

TEST(ValueAllocatorCached, ShortReadsTakeNoTreeAndNestedScopesJoinTheOuterOne) {
    const size_t before = ValueAllocation::treeChunks();
    {
        ValueAllocation::TreeScope shortRead(ValueAllocation::treeElements - 1);
        EXPECT_FALSE(ValueAllocation::inTree());
        auto plain = makeValue<Payload>(1);
        EXPECT_EQ(ValueAllocation::treeChunks(), before);
    }
    std::shared_ptr<Payload> outerValue, innerValue;
    {
        ValueAllocation::TreeScope outer;
        outerValue = makeValue<Payload>(2);
        {
            ValueAllocation::TreeScope inner;
            innerValue = makeValue<Payload>(3);
        }
        EXPECT_TRUE(ValueAllocation::inTree());
    }
    EXPECT_EQ(ValueAllocation::chunkOf(outerValue.get()), ValueAllocation::chunkOf(innerValue.get()));
    EXPECT_EQ(ValueAllocation::treeChunks(), before + 1);
    outerValue.reset();
    innerValue.reset();
    EXPECT_EQ(ValueAllocation::treeChunks(), before);
}

TEST(ValueAllocatorCached, FreedChunksWaitForTheNextTreeUpToTheirBound) {
    // More chunks than are kept, freed all at once.
    const size_t count = (ValueAllocation::keptChunks + 8) * (ValueAllocation::chunkBytes / 64);
    const size_t before = ValueAllocation::treeChunks();
    std::vector<std::shared_ptr<Payload>> made;
    {
        ValueAllocation::TreeScope scope(count);
        for (size_t i = 0; i < count; ++i) made.push_back(makeValue<Payload>(i));
    }
    std::set<uintptr_t> chunks;
    for (const auto& value : made) chunks.insert(ValueAllocation::chunkOf(value.get()));
    ASSERT_GT(chunks.size(), ValueAllocation::keptChunks);
    made.clear();
    EXPECT_EQ(ValueAllocation::treeChunks(), before);
    EXPECT_EQ(ValueAllocation::spareChunks(), ValueAllocation::keptChunks);
    // The next tree starts in a kept chunk.
    ValueAllocation::TreeScope scope;
    const auto value = makeValue<Payload>(2);
    EXPECT_TRUE(chunks.count(ValueAllocation::chunkOf(value.get())));
    EXPECT_EQ(ValueAllocation::spareChunks(), ValueAllocation::keptChunks - 1);
    EXPECT_TRUE(value->intact(2));
}

TEST(ValueAllocatorCached, ChunksLetGoBeyondTheSparesGoBackToTheirBatchOrWithItToMalloc) {
    // A tree of more chunks than are kept, by many batches; one value from its middle lives on.
    constexpr size_t perChunk = ValueAllocation::chunkBytes / 64;
    const size_t count = (ValueAllocation::keptChunks + 20 * ValueAllocation::batchChunks) * perChunk;
    std::vector<std::shared_ptr<Payload>> made;
    {
        ValueAllocation::TreeScope scope(count);
        for (size_t i = 0; i < count; ++i) made.push_back(makeValue<Payload>(i));
    }
    std::set<uintptr_t> chunks;
    for (const auto& value : made) chunks.insert(ValueAllocation::chunkOf(value.get()));
    ASSERT_GT(chunks.size(), ValueAllocation::keptChunks + 19 * ValueAllocation::batchChunks);
    const size_t keptAt = count - 8 * ValueAllocation::batchChunks * perChunk;
    const auto kept = made[keptAt];
    made.clear();
    EXPECT_EQ(ValueAllocation::spareChunks(), ValueAllocation::keptChunks);
    // Only the batches of the spares (a run or two of chunks), of the value kept and the one chunks
    // are cut from stay.
    const size_t batchesAfter = ValueAllocation::chunkBatches();
    EXPECT_LE(batchesAfter, ValueAllocation::keptChunks / ValueAllocation::batchChunks + 4);
    // A tree of more chunks than the spares takes the chunks the kept value's batch got back, a
    // batch of consecutive chunks, before it cuts any other.
    std::vector<std::shared_ptr<Payload>> next;
    {
        ValueAllocation::TreeScope scope(count);
        for (size_t i = 0; i < (ValueAllocation::keptChunks + 4) * perChunk; ++i) next.push_back(makeValue<Payload>(i));
    }
    const auto near = [&](const Payload* value) {
        const uintptr_t chunk = ValueAllocation::chunkOf(value), keptChunk = ValueAllocation::chunkOf(kept.get());
        const uintptr_t distance = chunk > keptChunk ? chunk - keptChunk : keptChunk - chunk;
        return distance < ValueAllocation::batchChunks * ValueAllocation::chunkBytes;
    };
    EXPECT_TRUE(near(next.back().get()));
    EXPECT_EQ(ValueAllocation::chunkBatches(), batchesAfter);
    for (size_t i = 0; i < next.size(); ++i) ASSERT_TRUE(next[i]->intact(i)) << i;
    EXPECT_TRUE(kept->intact(keptAt));
}

TEST(ValueAllocatorCached, RunsAreCutFromTheTreeWhenTheyFitAChunksBlocks) {
    const size_t before = ValueAllocation::treeChunks();
    constexpr size_t small = ValueAllocation::largestInChunk, large = small + 1;
    ValueAllocation::Run inside{}, tooLarge{}, outside{};
    {
        ValueAllocation::TreeScope scope;
        inside = ValueAllocation::allocateRun(small);
        tooLarge = ValueAllocation::allocateRun(large);
    }
    outside = ValueAllocation::allocateRun(small);
    EXPECT_TRUE(inside.inTree);
    EXPECT_FALSE(tooLarge.inTree);
    EXPECT_FALSE(outside.inTree);
    EXPECT_EQ(ValueAllocation::treeChunks(), before + 1);
    std::memset(inside.block, 1, small);
    std::memset(tooLarge.block, 2, large);
    std::memset(outside.block, 3, small);
    EXPECT_EQ(static_cast<unsigned char*>(inside.block)[small - 1], 1);
    ValueAllocation::deallocateRun(outside, small);
    ValueAllocation::deallocateRun(tooLarge, large);
    // The run held the tree's last chunk: freeing it gives the chunk back.
    std::thread([&inside] { ValueAllocation::deallocateRun(inside, small); }).join();
    EXPECT_EQ(ValueAllocation::treeChunks(), before);
}

TEST(ValueAllocatorCached, ThreadsFreeEachOthersValues) {
    constexpr int threads = 4;
    constexpr uint64_t perThread = 3000;
    const size_t before = ValueAllocation::treeChunks();
    std::vector<std::vector<std::shared_ptr<Payload>>> made(threads);
    std::vector<std::thread> makers;
    for (int t = 0; t < threads; ++t) {
        makers.emplace_back([&made, t] {
            ValueAllocation::TreeScope scope(perThread);
            for (uint64_t i = 0; i < perThread; ++i) made[t].push_back(makeValue<Payload>(t * perThread + i));
            // Plain blocks through the thread's cache too, freed before the thread ends.
            for (int i = 0; i < 100; ++i) ValueAllocation::deallocate(ValueAllocation::allocate(64), 64);
        });
    }
    for (auto& maker : makers) maker.join();
    // Each thread frees the values another one made.
    std::vector<std::thread> freers;
    for (int t = 0; t < threads; ++t) {
        freers.emplace_back([&made, t] {
            auto& theirs = made[(t + 1) % threads];
            for (uint64_t i = 0; i < perThread; ++i) {
                if (!theirs[i]->intact(((t + 1) % threads) * perThread + i)) std::abort();
                theirs[i].reset();
            }
        });
    }
    for (auto& freer : freers) freer.join();
    EXPECT_EQ(ValueAllocation::treeChunks(), before);
}

}  // namespace
}  // namespace Oktra
