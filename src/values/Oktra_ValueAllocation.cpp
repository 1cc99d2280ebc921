#include "Oktra_ValueAllocation.h"

#include <cstdint>
#include <cstdlib>

namespace Oktra::ValueAllocation {

namespace {

#if OKTRA_VALUE_CACHE

constexpr size_t classCount = largestCached / granule;

size_t classOf(size_t bytes) {
    return (bytes + granule - 1) / granule - 1;
}

void* fromMalloc(size_t bytes) {
    // A block of a class is as large as its class, so that any block of the class serves.
    void* block = std::malloc(bytes <= largestCached ? (classOf(bytes) + 1) * granule : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

struct FreeBlock {
    FreeBlock* next;
};

enum class State : uint8_t { unused, live, ended };

// Plain data with constant initialisation: reachable at any point of a thread's life, also
// while other thread-local objects are destroyed. One object, so that a call finds it once.
struct Cache {
    FreeBlock* heads[classCount];
    uint32_t counts[classCount];
    State state;
};

constinit thread_local Cache cache{};

void flush() noexcept {
    for (size_t c = 0; c < classCount; ++c) {
        while (FreeBlock* block = cache.heads[c]) {
            cache.heads[c] = block->next;
            std::free(block);
        }
        cache.counts[c] = 0;
    }
}

// Its destruction at thread exit ends the cache; blocks freed later on that thread go to free.
struct ThreadEnd {
    ~ThreadEnd() {
        cache.state = State::ended;
        flush();
    }
};

// The first use on a thread registers the flush at its end.
[[gnu::noinline]] bool enter(Cache& local) noexcept {
    if (local.state == State::ended) return false;
    static thread_local ThreadEnd end;
    (void)end;
    local.state = State::live;
    return true;
}

#endif

}  // namespace

void* allocate(size_t bytes) {
#if OKTRA_VALUE_CACHE
    if (bytes <= largestCached) {
        Cache& local = cache;
        const size_t c = classOf(bytes);
        if (FreeBlock* block = local.heads[c]) {  // only a live cache holds blocks
            local.heads[c] = block->next;
            --local.counts[c];
            return block;
        }
    }
    return fromMalloc(bytes);
#else
    return ::operator new(bytes);
#endif
}

void deallocate(void* block, size_t bytes) noexcept {
#if OKTRA_VALUE_CACHE
    if (bytes <= largestCached) {
        // Found once and kept: each access of the thread-local is a call, which the compiler would
        // otherwise repeat rather than keep the address in a register.
        Cache* local = &cache;
        asm("" : "+r"(local));
        const size_t c = classOf(bytes);
        if (local->counts[c] < keptPerClass && (local->state == State::live || enter(*local))) {
            auto* free = static_cast<FreeBlock*>(block);
            free->next = local->heads[c];
            local->heads[c] = free;
            ++local->counts[c];
            return;
        }
    }
    std::free(block);
#else
    ::operator delete(block, bytes);
#endif
}

void enterThread() noexcept {
#if OKTRA_VALUE_CACHE
    if (cache.state == State::unused) enter(cache);
#endif
}

size_t cachedBlocks() noexcept {
#if OKTRA_VALUE_CACHE
    size_t total = 0;
    for (size_t c = 0; c < classCount; ++c) total += cache.counts[c];
    return total;
#else
    return 0;
#endif
}

}  // namespace Oktra::ValueAllocation
