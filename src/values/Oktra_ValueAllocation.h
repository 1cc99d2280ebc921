#pragma once
// The allocation of value objects (and of the codec objects made once per encode or decode).
// Every value class makes its objects through makeValue, which
// places object and reference counts in one block (as std::make_shared does) taken from a small
// per-thread cache of recently freed blocks: decoding and converting a record makes and drops
// dozens of small values, and the general allocator's per-thread cache holds too few blocks of a
// size for that.
//
// Blocks come from malloc and go back to it. A block may be freed on any thread: it joins that
// thread's cache, or goes back to malloc when the cache of its size is full or the thread is
// ending. Each thread's cache is bounded per size and flushed when the thread ends. Under
// AddressSanitizer every block is plain operator new and delete, so the sanitizer sees each use
// after free.
//
// Bulk readers (thousands of records in one vector) open a TreeScope around the elements: the
// values made meanwhile on that thread are cut from chunks of `chunkBytes`, one after the other,
// and a chunk goes back to malloc when the last of its values is freed, on whatever thread. A
// scope's chunks serve no other scope, so a chunk holds the values of one bulk read only: the
// values of one tree, which usually live and die together. The general allocator would otherwise
// spend more time on those thousands of blocks than the read itself (merging freed blocks).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OKTRA_VALUE_CACHE 0
#endif
#endif
#if !defined(OKTRA_VALUE_CACHE) && defined(__SANITIZE_ADDRESS__)
#define OKTRA_VALUE_CACHE 0
#endif
#ifndef OKTRA_VALUE_CACHE
#define OKTRA_VALUE_CACHE 1
#endif

namespace Oktra {

namespace ValueAllocation {

// Blocks up to this size are cached, in classes of `granule` bytes: a structure of a dozen or so
// fields, which keeps them in its block, is cached too. Sixteen classes keep the thread's cache
// record small (see the cache's definition).
inline constexpr size_t granule = 32;
inline constexpr size_t largestCached = 512;
// Blocks kept per size class and thread.
inline constexpr size_t keptPerClass = 64;

// A block of at least `bytes` bytes aligned for any fundamental type; std::bad_alloc on failure.
void* allocate(size_t bytes);
// Gives back a block of allocate(bytes), on any thread.
void deallocate(void* block, size_t bytes) noexcept;
// The blocks the calling thread's cache holds now (for tests).
size_t cachedBlocks() noexcept;
// Registers the flush of the calling thread's cache at the thread's end now, as its first free
// would: the registration allocates, so a thread does it while memory is still there.
void enterThread() noexcept;

// Chunks of a TreeScope: this size, aligned to it, so that a block finds its chunk's header.
inline constexpr size_t chunkBytes = size_t{1} << 16;
// The address of the chunk a tree block was cut from.
inline uintptr_t chunkOf(const void* block) noexcept {
    return reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{chunkBytes} - 1);
}
// Chunks whose values are all freed wait for the next bulk read, up to this many: given back to
// malloc, they often go back to the system with the top of the heap, and the next read of the
// same size takes a page fault for every page of them again.
inline constexpr size_t keptChunks = 256;  // 16 MiB
// Chunks are cut from blocks of malloc of this many chunks (see the allocator's source).
inline constexpr size_t batchChunks = 16;
// Blocks up to this size are cut from chunks; larger ones are allocated as usual.
inline constexpr size_t largestInChunk = 512;
// Blocks cut from chunks are aligned to this, enough for every value object (pointers, 8-byte
// numbers, atomics of those): with its counts, a value object is usually a multiple of 8 bytes
// and not of 16, and the step of malloc's alignment would add 8 bytes to most of them.
inline constexpr size_t treeAlignment = 8;

// The element count from which bulk readers open a TreeScope: below it the per-thread cache
// serves as well, and a long-lived small value never holds a whole chunk.
inline constexpr uint64_t treeElements = 64;

// The TreeScopes open in the process: while there are none, no thread asks its own state.
extern std::atomic<uint32_t> openTrees;
bool inTreeOnThisThread() noexcept;
// Whether a TreeScope is open on the calling thread.
inline bool inTree() noexcept {
    return openTrees.load(std::memory_order_relaxed) != 0 && inTreeOnThisThread();
}
// A block cut from the calling thread's current chunk (a new chunk when it has no room);
// std::bad_alloc on failure. Only while inTree().
void* allocateInTree(size_t bytes);
// Gives back a block of allocateInTree, on any thread.
void deallocateInTree(void* block) noexcept;
// The chunks of the process not yet given back, those kept for the next tree, and the batches
// of malloc the chunks are cut from (for tests).
size_t treeChunks() noexcept;
size_t spareChunks() noexcept;
size_t chunkBatches() noexcept;

// Memory for objects placed by hand, a run of values made at once: cut from the tree while one
// is open on this thread and the run fits a chunk's blocks (aligned to treeAlignment), else a
// block of allocate(bytes). `inTree` says which, for deallocateRun.
struct Run {
    void* block;
    bool inTree;
};
inline Run allocateRun(size_t bytes) {
    if (bytes <= largestInChunk && inTree()) return {allocateInTree(bytes), true};
    return {allocate(bytes), false};
}
inline void deallocateRun(const Run& run, size_t bytes) noexcept {
    if (run.inTree) return deallocateInTree(run.block);
    deallocate(run.block, bytes);
}

// Opens the tree of the calling thread unless one is open already (nested bulk reads share the
// outer one); the tree's last chunk is let go when the scope that opened it ends.
class TreeScope {
public:
    TreeScope() noexcept : TreeScope(treeElements) {}
    // For a read of `elements` elements: does nothing below treeElements.
    explicit TreeScope(uint64_t elements) noexcept;
    ~TreeScope();
    TreeScope(const TreeScope&) = delete;
    TreeScope& operator=(const TreeScope&) = delete;

private:
    bool joined_ = false;
    bool opened_ = false;
};

}  // namespace ValueAllocation

// An allocator over one source of blocks; stateless, so every instance frees what another
// allocated.
template <class T, class Blocks>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() noexcept = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U, Blocks>&) noexcept {}

    T* allocate(size_t count) {
        static_assert(alignof(T) <= Blocks::alignment, "a value block needs no more than its source's alignment");
        if (count > Blocks::largest / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(Blocks::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) noexcept { Blocks::deallocate(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const BlockAllocator<U, Blocks>&) const noexcept {
        return true;
    }
};

namespace ValueAllocation {

// The blocks of makeValue: the per-thread cache.
struct CachedBlocks {
    static constexpr size_t largest = SIZE_MAX;
    static constexpr size_t alignment = alignof(std::max_align_t);
    static void* allocate(size_t bytes) { return ValueAllocation::allocate(bytes); }
    static void deallocate(void* block, size_t bytes) noexcept { ValueAllocation::deallocate(block, bytes); }
};

// The blocks of makeValue inside a TreeScope, cut from the tree's chunks; a block knows its chunk.
struct TreeBlocks {
    static constexpr size_t largest = largestInChunk;
    static constexpr size_t alignment = treeAlignment;
    static void* allocate(size_t bytes) { return allocateInTree(bytes); }
    static void deallocate(void* block, size_t) noexcept { deallocateInTree(block); }
};

}  // namespace ValueAllocation

template <class T>
using ValueAllocator = BlockAllocator<T, ValueAllocation::CachedBlocks>;
template <class T>
using TreeAllocator = BlockAllocator<T, ValueAllocation::TreeBlocks>;

// The blocks of makeValueWithRun: `extra` bytes beyond the object and its counts, from the tree
// when `tree` (decided once, so that the free goes where the block came from), else the cache.
// The control block of every such object keeps a copy: one word.
template <class T>
struct RunAllocator {
    using value_type = T;

    RunAllocator(uint32_t extraBytes, bool inTree) noexcept : extra(extraBytes), tree(inTree) {}
    template <class U>
    RunAllocator(const RunAllocator<U>& other) noexcept : extra(other.extra), tree(other.tree) {}

    T* allocate(size_t count) {
        static_assert(alignof(T) <= ValueAllocation::treeAlignment,
                      "a value block needs no more than a tree's alignment");
        if (count != 1) throw std::bad_array_new_length();  // one object and its counts
        if (tree) return static_cast<T*>(ValueAllocation::allocateInTree(sizeof(T) + extra));
        return static_cast<T*>(ValueAllocation::allocate(sizeof(T) + extra));
    }
    void deallocate(T* block, size_t) noexcept {
        if (tree) return ValueAllocation::deallocateInTree(block);
        ValueAllocation::deallocate(block, sizeof(T) + extra);
    }

    template <class U>
    bool operator==(const RunAllocator<U>& other) const noexcept {
        return extra == other.extra && tree == other.tree;
    }

    uint32_t extra;
    bool tree;
};

// makeValue of an object followed in its block by a run of `runBytes` bytes of its own (the
// fields of a structure): one block where a separate list would take a second. The object finds
// the run just past itself (runOf): its counts come first in the block, the run last, and the run
// is `runBytes` long whatever padding ends the counts' record.
template <class T, class... Arguments>
std::shared_ptr<T> makeValueWithRun(size_t runBytes, Arguments&&... arguments) {
    if (runBytes > UINT32_MAX) throw std::bad_array_new_length();
    bool tree = false;
#if OKTRA_VALUE_CACHE
    // The object and its counts take a little more than the object, as in makeValue.
    tree = runBytes <= ValueAllocation::largestInChunk &&
           sizeof(T) + 64 + runBytes <= ValueAllocation::largestInChunk && ValueAllocation::inTree();
#endif
    return std::allocate_shared<T>(RunAllocator<T>(static_cast<uint32_t>(runBytes), tree),
                                   std::forward<Arguments>(arguments)...);
}

// The memory of the run of an object made by makeValueWithRun, for its constructor to fill.
template <class Element, class T>
auto* runMemoryOf(T* object) noexcept {
    static_assert(sizeof(T) % alignof(Element) == 0, "the run starts aligned");
    using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
    using Memory = std::conditional_t<std::is_const_v<T>, const void, void>;
    return static_cast<Memory*>(reinterpret_cast<Byte*>(object) + sizeof(T));
}
// The run as the `Element`s the constructor made there.
template <class Element, class T>
Element* runOf(T* object) noexcept {
    return std::launder(static_cast<Element*>(runMemoryOf<Element>(object)));
}

// std::make_shared<T>(arguments...) through the value allocator, or from the tree's chunks
// inside a TreeScope (never under AddressSanitizer, which must see every block).
template <class T, class... Arguments>
std::shared_ptr<T> makeValue(Arguments&&... arguments) {
#if OKTRA_VALUE_CACHE
    // The object and its counts take a little more than the object; small objects only.
    if constexpr (sizeof(T) + 32 <= ValueAllocation::largestInChunk) {
        if (ValueAllocation::inTree())
            return std::allocate_shared<T>(TreeAllocator<T>(), std::forward<Arguments>(arguments)...);
    }
#endif
    return std::allocate_shared<T>(ValueAllocator<T>(), std::forward<Arguments>(arguments)...);
}

}  // namespace Oktra
