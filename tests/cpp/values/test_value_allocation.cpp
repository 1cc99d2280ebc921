// The value allocation cache: blocks made on one thread and freed on another, the bound per
// size, the flush when a thread ends, and values that outlive the thread that made them. The
// chunks of bulk reads: values that outlive their scope, chunks given back by the last free on
// any thread, and scopes that never share a chunk.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_ValueAllocation.h"
#include "Oktra_Values.h"

namespace Oktra {
namespace {

// What a thread's cache may hold at most.
constexpr size_t cacheBound =
    ValueAllocation::keptPerClass * (ValueAllocation::largestCached / ValueAllocation::granule);

TEST(ValueAllocation, ValuesFreedOnAnotherThreadStayIntact) {
    std::vector<std::shared_ptr<Value>> made;
    std::thread maker([&] {
        for (int i = 0; i < 1000; ++i) {
            made.push_back(ValueString::make("text number " + std::to_string(i) + " long enough for the heap"));
            made.push_back(ValueInt64::make(i));
        }
    });
    maker.join();  // its cache is flushed; the values it made live on
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(static_cast<const ValueString&>(*made[2 * i]).value(),
                  "text number " + std::to_string(i) + " long enough for the heap");
        EXPECT_EQ(static_cast<const ValueInt64&>(*made[2 * i + 1]).value(), i);
    }
    std::thread freer([&] {
        made.clear();  // freed here, into this thread's cache as far as it holds them
        EXPECT_LE(ValueAllocation::cachedBlocks(), cacheBound);
        // Blocks that came back are handed out again, intact for their new values.
        for (int round = 0; round < 3; ++round) {
            std::vector<std::shared_ptr<Value>> again;
            for (int i = 0; i < 500; ++i) again.push_back(ValueDouble::make(i + 0.5));
            for (int i = 0; i < 500; ++i) EXPECT_EQ(static_cast<const ValueDouble&>(*again[i]).value(), i + 0.5);
        }
    });
    freer.join();
}

TEST(ValueAllocation, CacheIsBoundedPerSize) {
    std::thread worker([] {
        {
            std::vector<std::shared_ptr<Value>> many;
            for (int i = 0; i < 10000; ++i) many.push_back(ValueInt32::make(i));
        }
        const size_t cached = ValueAllocation::cachedBlocks();
        EXPECT_LE(cached, ValueAllocation::keptPerClass);
#if OKTRA_VALUE_CACHE
        EXPECT_EQ(cached, ValueAllocation::keptPerClass);  // one size only, filled to its bound
#else
        EXPECT_EQ(cached, 0u);  // plain new and delete under the sanitizer
#endif
    });
    worker.join();
}

// Threads that make and drop values at once, each handing some to the next: every block ends
// in one place (the sanitizer build checks that by itself).
TEST(ValueAllocation, ThreadsExchangingValues) {
    constexpr int threads = 4;
    std::vector<std::vector<std::shared_ptr<Value>>> handed(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                auto value = ValueString::make(std::string(static_cast<size_t>(i % 40), 'x'));
                if (i % 7 == 0) handed[t].push_back(std::move(value));
            }
        });
    for (auto& worker : workers) worker.join();
    workers.clear();
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            auto& mine = handed[(t + 1) % threads];
            for (size_t i = 0; i < mine.size(); ++i)
                EXPECT_EQ(static_cast<const ValueString&>(*mine[i]).value().size(), (i * 7) % 40);
            mine.clear();
        });
    for (auto& worker : workers) worker.join();
}

// Values a thread-local object frees at thread exit after the cache has ended (it was made
// before the thread first freed a value, so it is destroyed after the cache's end) go straight
// back to malloc: nothing is kept for a thread that is gone.
struct LateHolder {
    std::vector<std::shared_ptr<Value>> values;
    size_t* cachedAfter = nullptr;
    ~LateHolder() {
        values.clear();
        if (cachedAfter != nullptr) *cachedAfter = ValueAllocation::cachedBlocks();
    }
};
thread_local LateHolder lateHolder;

TEST(ValueAllocation, ValuesFreedAfterTheCacheEndedAreNotKept) {
    size_t cachedAfter = SIZE_MAX;
    std::thread worker([&] {
        lateHolder.cachedAfter = &cachedAfter;  // made first: destroyed last
        ValueInt32::make(1).reset();            // the first free: the cache's end is registered
        EXPECT_GT(ValueAllocation::cachedBlocks() + (OKTRA_VALUE_CACHE ? 0 : 1), 0u);
        for (int i = 0; i < 200; ++i) lateHolder.values.push_back(ValueInt64::make(i));
    });
    worker.join();
    EXPECT_EQ(cachedAfter, 0u);
}

TEST(ValueTree, ValuesOutliveTheirScopeAndTheLastFreeGivesTheChunksBack) {
    const size_t before = ValueAllocation::treeChunks();
    std::vector<std::shared_ptr<Value>> made;
    {
        ValueAllocation::TreeScope scope;
        EXPECT_EQ(ValueAllocation::inTree(), OKTRA_VALUE_CACHE == 1);
        for (int i = 0; i < 20000; ++i) {  // several chunks' worth
            made.push_back(ValueString::make("element " + std::to_string(i)));
            made.push_back(ValueDouble::make(i + 0.25));
        }
    }
    EXPECT_FALSE(ValueAllocation::inTree());
#if OKTRA_VALUE_CACHE
    EXPECT_GT(ValueAllocation::treeChunks(), before + 1);
#endif
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(static_cast<const ValueString&>(*made[2 * i]).value(), "element " + std::to_string(i));
        EXPECT_EQ(static_cast<const ValueDouble&>(*made[2 * i + 1]).value(), i + 0.25);
    }
    // Half freed here, the rest on another thread: the chunks go with the last of their values.
    for (size_t i = 0; i < made.size(); i += 2) made[i].reset();
    std::thread freer([&] { made.clear(); });
    freer.join();
    EXPECT_EQ(ValueAllocation::treeChunks(), before);
}

TEST(ValueTree, NestedScopesShareTheOuterTreeAndLaterScopesTakeNewChunks) {
    const size_t before = ValueAllocation::treeChunks();
    std::shared_ptr<Value> first, inner, second;
    {
        ValueAllocation::TreeScope outer;
        first = ValueInt64::make(1);
        {
            ValueAllocation::TreeScope nested;
            inner = ValueInt64::make(2);
        }
        EXPECT_EQ(ValueAllocation::inTree(), OKTRA_VALUE_CACHE == 1);  // still the outer's
    }
    {
        ValueAllocation::TreeScope later;
        second = ValueInt64::make(3);
    }
#if OKTRA_VALUE_CACHE
    EXPECT_EQ(ValueAllocation::chunkOf(first.get()), ValueAllocation::chunkOf(inner.get()));
    EXPECT_NE(ValueAllocation::chunkOf(first.get()),
              ValueAllocation::chunkOf(second.get()));  // one long-lived value pins one tree only
    EXPECT_EQ(ValueAllocation::treeChunks(), before + 2);
#endif
    // Outside any scope values come from the cache again, and freeing them leaves the chunks.
    auto plain = ValueInt64::make(4);
    plain.reset();
    first.reset();
    inner.reset();
    second.reset();
    EXPECT_EQ(ValueAllocation::treeChunks(), before);
}

TEST(ValueTree, AFailedReadLeavesNothingBehind) {
    const size_t before = ValueAllocation::treeChunks();
    EXPECT_THROW(
        {
            ValueAllocation::TreeScope scope;
            std::vector<std::shared_ptr<Value>> partial;
            for (int i = 0; i < 100; ++i) partial.push_back(ValueInt32::make(i));
            throw std::runtime_error("the input ended");
        },
        std::runtime_error);
    EXPECT_FALSE(ValueAllocation::inTree());
    EXPECT_EQ(ValueAllocation::treeChunks(), before);
}

}  // namespace
}  // namespace Oktra
