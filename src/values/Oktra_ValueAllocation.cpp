#include "Oktra_ValueAllocation.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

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

// The chunk a TreeScope of the thread is cutting (see below).
struct Tree {
    char* chunk;
    uint32_t offset;
    uint32_t cut;
    uint32_t scopes;
};

// Plain data with constant initialisation: reachable at any point of a thread's life, also
// while other thread-local objects are destroyed. One object, so that a call finds it once.
// Kept small: while the module's thread-local data fits the loader's spare static block, each
// access is a load instead of a call into the loader.
struct Cache {
    FreeBlock* heads[classCount];
    uint8_t counts[classCount];
    State state;
    Tree tree;
};
static_assert(keptPerClass <= UINT8_MAX, "a class's count is a byte");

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

// ---- trees ---------------------------------------------------------------------------------

namespace {

#if OKTRA_VALUE_CACHE

struct Batch;

// The header at the start of every chunk. `live` starts at `unowned`, so that no free reaches
// zero while the chunk is still being cut; when the thread lets the chunk go it takes off what it
// did not cut, and the free of the last block cut then finds zero. The batch stays the chunk's
// for its whole life; `nextFree` links the chunks a batch got back.
struct ChunkHeader {
    std::atomic<uint64_t> live;
    Batch* batch;
    ChunkHeader* nextFree;
};
constexpr uint64_t unowned = uint64_t{1} << 62;
constexpr size_t firstBlock = (sizeof(ChunkHeader) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);

std::atomic<size_t> chunksHeld{0};

// Chunks are cut from batches of `batchChunks`, each one block of malloc aligned to a chunk: a
// block of malloc aligned to its own size takes about twice its size from the heap, and leaves
// the rest as fragments whose pages the small blocks of the same records then touch here and
// there (measured: some 60 bytes of resident memory per record of a large tree). A chunk let go
// beyond the spares goes back to its batch, which hands it out again before a new chunk is cut;
// a batch goes back to malloc when none of its chunks is out. A live chunk thus keeps at most
// its batch's other chunks from malloc, for the trees to come.

struct Batch {
    char* memory;
    size_t out = 0;     // chunks handed out or spare, not given back
    size_t carved = 0;  // chunks handed out at least once; the others were never touched
    ChunkHeader* free = nullptr;
    // In the pool's list of batches holding chunks they got back.
    Batch* previous = nullptr;
    Batch* next = nullptr;
    bool listed = false;
};

// Chunks are taken and given rarely (once per 64 KiB of values), from any thread: a spin lock
// that never fails.
struct ChunkPool {
    std::atomic_flag locked;
    size_t spareCount = 0;
    ChunkHeader* spares[keptChunks];
    Batch* current = nullptr;  // the batch chunks are cut from
    Batch* withFree = nullptr;
    size_t batches = 0;

    void lock() noexcept {
        while (locked.test_and_set(std::memory_order_acquire)) locked.wait(true, std::memory_order_relaxed);
    }
    void unlock() noexcept {
        locked.clear(std::memory_order_release);
        locked.notify_one();
    }

    void list(Batch* batch) noexcept {
        batch->previous = nullptr;
        batch->next = withFree;
        if (withFree != nullptr) withFree->previous = batch;
        withFree = batch;
        batch->listed = true;
    }
    void unlist(Batch* batch) noexcept {
        (batch->previous != nullptr ? batch->previous->next : withFree) = batch->next;
        if (batch->next != nullptr) batch->next->previous = batch->previous;
        batch->listed = false;
    }
    void release(Batch* batch) noexcept {
        if (batch->listed) unlist(batch);
        std::free(batch->memory);
        delete batch;
        --batches;
    }

    // Locked. A chunk given back before, or a new one of the current batch.
    ChunkHeader* take() {
        if (spareCount > 0) return spares[--spareCount];
        if (Batch* batch = withFree) {
            ChunkHeader* chunk = batch->free;
            batch->free = chunk->nextFree;
            if (batch->free == nullptr) unlist(batch);
            ++batch->out;
            return chunk;
        }
        if (current == nullptr || current->carved == batchChunks) {
            auto batch = std::make_unique<Batch>();
            batch->memory = static_cast<char*>(std::aligned_alloc(chunkBytes, batchChunks * chunkBytes));
            if (batch->memory == nullptr) throw std::bad_alloc();
            Batch* const full = current;
            current = batch.release();
            ++batches;
            if (full != nullptr && full->out == 0) release(full);
        }
        auto* chunk = new (current->memory + current->carved++ * chunkBytes) ChunkHeader{{0}, current, nullptr};
        ++current->out;
        return chunk;
    }

    // Locked.
    void give(ChunkHeader* chunk) noexcept {
        if (spareCount < keptChunks) {
            spares[spareCount++] = chunk;
            return;
        }
        Batch* const batch = chunk->batch;
        if (--batch->out == 0 && batch != current) return release(batch);
        chunk->nextFree = batch->free;
        batch->free = chunk;
        if (!batch->listed) list(batch);
    }
};
ChunkPool chunkPool;

ChunkHeader* newChunk() {
    const std::lock_guard locked(chunkPool);
    return chunkPool.take();
}

void freeChunk(ChunkHeader* chunk) noexcept {
    chunkPool.lock();
    chunkPool.give(chunk);
    chunkPool.unlock();
}

void releaseChunk(ChunkHeader* header, uint64_t count) noexcept {
    if (header->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        freeChunk(header);
        chunksHeld.fetch_sub(1, std::memory_order_relaxed);
    }
}

// The thread stops cutting its chunk; it goes when its blocks are all freed (or now).
void letGo(Tree& local) noexcept {
    if (local.chunk == nullptr) return;
    releaseChunk(reinterpret_cast<ChunkHeader*>(local.chunk), unowned - local.cut);
    local.chunk = nullptr;
}

#endif

}  // namespace

std::atomic<uint32_t> openTrees{0};

bool inTreeOnThisThread() noexcept {
#if OKTRA_VALUE_CACHE
    return cache.tree.scopes != 0;
#else
    return false;
#endif
}

void* allocateInTree(size_t bytes) {
#if OKTRA_VALUE_CACHE
    Tree& local = cache.tree;
    bytes = (bytes + treeAlignment - 1) & ~(treeAlignment - 1);
    if (local.chunk == nullptr || chunkBytes - local.offset < bytes) {
        letGo(local);
        ChunkHeader* header = newChunk();
        header->live.store(unowned, std::memory_order_relaxed);
        chunksHeld.fetch_add(1, std::memory_order_relaxed);
        local.chunk = reinterpret_cast<char*>(header);
        local.offset = firstBlock;
        local.cut = 0;
    }
    void* block = local.chunk + local.offset;
    local.offset += static_cast<uint32_t>(bytes);
    ++local.cut;
    return block;
#else
    return ::operator new(bytes);
#endif
}

void deallocateInTree(void* block) noexcept {
#if OKTRA_VALUE_CACHE
    releaseChunk(reinterpret_cast<ChunkHeader*>(chunkOf(block)), 1);
#else
    ::operator delete(block);
#endif
}

size_t treeChunks() noexcept {
#if OKTRA_VALUE_CACHE
    return chunksHeld.load(std::memory_order_relaxed);
#else
    return 0;
#endif
}

size_t chunkBatches() noexcept {
#if OKTRA_VALUE_CACHE
    chunkPool.lock();
    const size_t count = chunkPool.batches;
    chunkPool.unlock();
    return count;
#else
    return 0;
#endif
}

size_t spareChunks() noexcept {
#if OKTRA_VALUE_CACHE
    chunkPool.lock();
    const size_t count = chunkPool.spareCount;
    chunkPool.unlock();
    return count;
#else
    return 0;
#endif
}

TreeScope::TreeScope(uint64_t elements) noexcept {
#if OKTRA_VALUE_CACHE
    if (elements < treeElements) return;
    joined_ = true;
    opened_ = cache.tree.scopes++ == 0;
    if (opened_) openTrees.fetch_add(1, std::memory_order_relaxed);
#else
    (void)elements;
#endif
}

TreeScope::~TreeScope() {
#if OKTRA_VALUE_CACHE
    if (!joined_) return;
    Tree& local = cache.tree;
    --local.scopes;
    if (opened_) {
        letGo(local);
        openTrees.fetch_sub(1, std::memory_order_relaxed);
    }
#else
    (void)joined_;
    (void)opened_;
#endif
}

}  // namespace Oktra::ValueAllocation
