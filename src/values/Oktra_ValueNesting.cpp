#include "Oktra_ValueNesting.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Oktra_ContainerErrors.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"

namespace Oktra::ValueNesting {

namespace {

// The walks are refused by the stack they have left rather than by a count of any levels: the
// stack one any level takes ranges from about a hundred bytes (an any holding an any) to a
// hundred kilobytes (an any holding a value nested Type::maximumDepth deep; 300 KB in a debug
// build at -O0, half a megabyte in an AddressSanitizer debug build), so a count safe for the
// worst case would refuse ordinary documents a few dozen anys deep, and it could not know the
// stack of the thread it runs on (Python threads, foreign threads with small stacks). An any is
// entered while more is left above the stack's end than `walkReserve` (a quarter of a small
// stack), room for the throw and its unwinding, plus `levelReserve` per level of the held value's
// type, which covers the walk down to the next any: a container level takes at most about 1.2 KB
// at -O0 (the successor, which copies what it steps into), 2 KB under AddressSanitizer, less
// optimized. A thread with a small stack thus refuses an any over a deeply nested value sooner
// than one over a shallow one, where the quarter alone let the deep one overflow at -O0.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define OKTRA_NESTING_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(OKTRA_NESTING_SANITIZED)
constexpr uintptr_t walkReserve = uintptr_t{4} << 20;
constexpr uintptr_t levelReserve = uintptr_t{8} << 10;
#else
constexpr uintptr_t walkReserve = uintptr_t{1} << 20;
constexpr uintptr_t levelReserve = uintptr_t{4} << 10;
#endif
// A stack whose bounds cannot be read is assumed to reach this far below the first frame that
// asked.
constexpr uintptr_t unknownStackSize = uintptr_t{1} << 20;

// Trivially destructible, so that values released during the thread's exit find it intact.
struct ThreadNesting {
    // The stack's lowest address, and how many bytes above it a walk stops entering anys;
    // unknown (0) until first asked.
    uintptr_t stackLow = 0;
    uintptr_t reserve = 0;
    // The values waiting to be released by the outermost release running on this thread; null
    // when none runs. The list lives in that release's frame.
    std::vector<std::shared_ptr<Value>>* pending = nullptr;
};

thread_local ThreadNesting threadNesting;

uintptr_t currentFrame() {
    // The frame, not a local's address: a sanitizer may keep locals on a heap fake stack.
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

void readStackBounds(ThreadNesting& nesting) {
    uintptr_t low = 0;
    uintptr_t size = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* address = nullptr;
        size_t bytes = 0;
        if (pthread_attr_getstack(&attributes, &address, &bytes) == 0) {
            low = reinterpret_cast<uintptr_t>(address);
            size = bytes;
        }
        pthread_attr_destroy(&attributes);
    }
    const uintptr_t frame = currentFrame();
    if (low == 0 || size == 0 || frame <= low || frame - low > size) {
        size = unknownStackSize;
        low = frame > size ? frame - size : 0;
    }
    nesting.stackLow = low;
    // A small stack keeps three quarters for walks, less the held levels' part: refusing every
    // any there would refuse ordinary values.
    nesting.reserve = std::min(walkReserve, size / 4);
}

}  // namespace

void enterAny(const std::string& component, const char* where, const Value& held) {
    ThreadNesting& nesting = threadNesting;
    if (nesting.reserve == 0) readStackBounds(nesting);
    // Unsigned: a frame below the stack (a fiber's stack elsewhere) wraps around and passes, as
    // there is no telling how much room it has.
    const uintptr_t left = currentFrame() - nesting.stackLow;
    // The held value's type is asked only near the end of the stack.
    if (left >= nesting.reserve + Type::maximumDepth * levelReserve) return;
    if (left < nesting.reserve + held.type()->depth() * levelReserve)
        throw ContainerErrors::nestingTooDeep(component, where);
}

void releaseHeld(std::shared_ptr<Value>&& held) noexcept {
    if (!held) return;
    ThreadNesting& nesting = threadNesting;
    if (nesting.pending != nullptr) {
        try {
            nesting.pending->push_back(std::move(held));
            return;
        } catch (...) {
            held.reset();  // out of memory: freed in place, one level deeper
            return;
        }
    }
    // The outermost release: frees its value, and then whatever the anys freed meanwhile queued,
    // until nothing is left. Each step recurses only through the containers under one any.
    std::vector<std::shared_ptr<Value>> pending;
    nesting.pending = &pending;
    held.reset();
    while (!pending.empty()) {
        std::shared_ptr<Value> next = std::move(pending.back());
        pending.pop_back();
        next.reset();
    }
    nesting.pending = nullptr;
}

}  // namespace Oktra::ValueNesting
