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

#include <cstddef>
#include <memory>
#include <new>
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

// Blocks up to this size are cached, in classes of `granule` bytes.
inline constexpr size_t granule = 16;
inline constexpr size_t largestCached = 256;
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

}  // namespace ValueAllocation

// The allocator of makeValue; stateless, so every instance frees what another allocated.
template <class T>
struct ValueAllocator {
    using value_type = T;

    ValueAllocator() noexcept = default;
    template <class U>
    ValueAllocator(const ValueAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "a value block needs no more than malloc's alignment");
        if (count > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(ValueAllocation::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) noexcept { ValueAllocation::deallocate(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const ValueAllocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared<T>(arguments...) through the value allocator.
template <class T, class... Arguments>
std::shared_ptr<T> makeValue(Arguments&&... arguments) {
    return std::allocate_shared<T>(ValueAllocator<T>(), std::forward<Arguments>(arguments)...);
}

}  // namespace Oktra
