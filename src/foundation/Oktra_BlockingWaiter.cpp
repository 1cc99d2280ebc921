/*
 * Holds one atomic pointer; the release store and acquire load let a thread that reads the waiter
 * see it fully built.
 */
#include "Oktra_BlockingWaiter.h"

#include <atomic>

namespace Oktra {

namespace {
std::atomic<BlockingWaiter*> installed{nullptr};
}  // namespace

void installBlockingWaiter(BlockingWaiter* waiter) noexcept {
    installed.store(waiter, std::memory_order_release);
}

BlockingWaiter* blockingWaiter() noexcept {
    return installed.load(std::memory_order_acquire);
}

}  // namespace Oktra
