#include "Oktra_CallLock.h"

namespace Oktra {

bool CallLock::tryLock() noexcept {
    if (heldByThisThread()) {
        ++depth_;
        return true;
    }
    const std::lock_guard<std::mutex> guard(mutex_);
    if (holder_.load(std::memory_order_relaxed) != std::thread::id{}) return false;
    holder_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth_ = 1;
    return true;
}

bool CallLock::tryLockFor(std::chrono::milliseconds limit) {
    if (heldByThisThread()) {
        ++depth_;
        return true;
    }
    std::unique_lock<std::mutex> guard(mutex_);
    const bool free = freed_.wait_for(
        guard, limit, [this] { return holder_.load(std::memory_order_relaxed) == std::thread::id{}; });
    if (!free) return false;
    holder_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth_ = 1;
    return true;
}

void CallLock::unlock() noexcept {
    if (!heldByThisThread() || --depth_ > 0) return;
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        holder_.store(std::thread::id{}, std::memory_order_relaxed);
    }
    freed_.notify_all();
}

}  // namespace Oktra
