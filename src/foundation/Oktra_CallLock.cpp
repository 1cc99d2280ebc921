#include "Oktra_CallLock.h"

namespace Oktra {

bool CallLock::tryLock() noexcept {
    const std::thread::id self = std::this_thread::get_id();
    if (holder_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return true;
    }
    std::thread::id free{};
    if (!holder_.compare_exchange_strong(free, self, std::memory_order_acquire, std::memory_order_relaxed))
        return false;
    depth_ = 1;
    return true;
}

bool CallLock::tryLockFor(std::chrono::milliseconds limit) {
    if (tryLock()) return true;
    std::unique_lock<std::mutex> guard(mutex_);
    // Counted before the lock is tried again: a holder that gives it back after this either
    // sees the count and wakes the waiters, or gave it back before the try, which takes it.
    waiters_.fetch_add(1);
    const bool taken = freed_.wait_for(guard, limit, [this] { return tryLock(); });
    waiters_.fetch_sub(1);
    return taken;
}

void CallLock::unlock() noexcept {
    if (!heldByThisThread() || --depth_ > 0) return;
    holder_.store(std::thread::id{});
    if (waiters_.load() == 0) return;
    // Through the mutex: a waiter between its count and its wait gets the notification.
    { const std::lock_guard<std::mutex> guard(mutex_); }
    freed_.notify_all();
}

}  // namespace Oktra
