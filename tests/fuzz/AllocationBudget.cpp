// Linked into every fuzz binary, the replays and the libFuzzer targets alike: the target's own
// entry point is compiled as OktraFuzzTestOneInput, and the LLVMFuzzerTestOneInput defined here
// runs it while the global operator new and delete count the bytes the process holds. An input
// whose peak exceeds `allocationMultiple` times its size plus `allocationConstant` fails as a
// crash does (abort, the input printed or kept): a decoder's memory must stay proportional to its
// input, and a form that turns a few bytes into gigabytes is found long before it exhausts the
// machine.

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

extern "C" int OktraFuzzTestOneInput(const uint8_t* bytes, size_t size);

namespace {

// Bytes held at peak per byte of input. A decoded value costs up to a few hundred bytes (the
// object, its slot, its type), one byte may make 8 values that take no byte of their own, and the
// value target holds two decodes at once: the worst form measured, a vector of tuples of one
// uint8 and eight empty tuples, holds about 2000 bytes per byte.
constexpr size_t allocationMultiple = 4096;
// What any input may use: the 2^16 values that take no byte a decode may make whatever its
// size, the codec and type caches, and the written copy the value target reads back.
constexpr size_t allocationConstant = size_t(64) << 20;

std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

void counted(void* pointer) {
    const size_t size = malloc_usable_size(pointer);
    const size_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
    size_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void* allocate(size_t size, size_t alignment) {
    void* pointer = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        pointer = std::malloc(size == 0 ? 1 : size);
    } else if (posix_memalign(&pointer, alignment, size == 0 ? alignment : size) != 0) {
        pointer = nullptr;
    }
    if (pointer != nullptr) counted(pointer);
    return pointer;
}

void release(void* pointer) noexcept {
    if (pointer == nullptr) return;
    live.fetch_sub(malloc_usable_size(pointer), std::memory_order_relaxed);
    std::free(pointer);
}

}  // namespace

void* operator new(size_t size) {
    if (void* pointer = allocate(size, 0)) return pointer;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, std::align_val_t alignment) {
    if (void* pointer = allocate(size, static_cast<size_t>(alignment))) return pointer;
    throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<size_t>(alignment));
}
void operator delete(void* pointer) noexcept {
    release(pointer);
}
void operator delete[](void* pointer) noexcept {
    release(pointer);
}
void operator delete(void* pointer, size_t) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, size_t) noexcept {
    release(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
    release(pointer);
}
void operator delete(void* pointer, size_t, std::align_val_t) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept {
    release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    release(pointer);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const size_t before = live.load(std::memory_order_relaxed);
    peak.store(before, std::memory_order_relaxed);
    const int result = OktraFuzzTestOneInput(bytes, size);
    const size_t used = peak.load(std::memory_order_relaxed) - before;
    const size_t budget = allocationMultiple * size + allocationConstant;
    if (used > budget) {
        std::fprintf(stderr,
                     "allocation budget exceeded: %zu bytes held at peak for an input of %zu bytes (budget %zu)\n",
                     used, size, budget);
        std::abort();
    }
    // Where the multiple was measured: OKTRA_FUZZ_ALLOCATION=1 prints every input's peak.
    static const bool report = std::getenv("OKTRA_FUZZ_ALLOCATION") != nullptr;
    if (report) std::fprintf(stderr, "allocation %zu %zu\n", size, used);
    return result;
}
