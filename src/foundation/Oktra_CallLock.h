#pragma once
// The lock of one connection's calls. A connection carries one exchange at a time, and the
// objects over it (a remote driver, the database and the states over that driver, a store or a
// synchronizer using it) keep caches that a call may be half-way through. The Python module
// releases the interpreter lock while a call waits on the network, so that other threads run
// meanwhile; a second call that reaches the same connection or its caches takes this lock first
// and waits for the first call to end.
//
// Recursive per thread: a call made on the thread that holds the lock (a service's callback
// served inside the call that waits for it) takes it again at once. Only the holder gives a
// level back. The lock never waits by itself but in `tryLockFor`, so that the waiting caller
// decides what a wait costs (the module waits without the interpreter lock, in slices).
//
// Thread safety: every operation from any thread; `unlock` only by the holder.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Oktra {

class CallLock {
public:
    CallLock() = default;
    CallLock(const CallLock&) = delete;
    CallLock& operator=(const CallLock&) = delete;

    bool heldByThisThread() const noexcept {
        return holder_.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }
    // Taken when free, or one level more when this thread holds it; false when another thread
    // holds it.
    bool tryLock() noexcept;
    // The same, waiting at most `limit` for another thread to give it back.
    bool tryLockFor(std::chrono::milliseconds limit);
    // One level given back by the holder; the last frees the lock for the others.
    void unlock() noexcept;

private:
    // The holder, or the empty id when free: taken by a compare-and-swap, so that a call that
    // finds the lock free pays no system lock (a thread reads its own id back only when it wrote
    // it itself).
    std::atomic<std::thread::id> holder_{};
    // Levels taken by the holder; touched by the holder alone.
    uint64_t depth_ = 0;
    // Threads in tryLockFor; only when there are some does a give-back wake them.
    std::atomic<uint32_t> waiters_{0};
    std::mutex mutex_;
    std::condition_variable freed_;
};

}  // namespace Oktra
