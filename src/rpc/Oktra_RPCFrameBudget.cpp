#include "Oktra_RPCFrameBudget.h"

#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_RPCMessage.h"

namespace Oktra {

std::shared_ptr<RPCFrameBudget> RPCFrameBudget::make(uint64_t capacity, uint64_t freeFrameBytes) {
    // A frame the budget could never admit would wait for good.
    OKTRA_ASSERT(Components::RPCMessageReader, capacity >= rpcMessageSizeLimit);
    return std::make_shared<RPCFrameBudget>(Private{}, capacity, freeFrameBytes);
}

RPCFrameBudget::RPCFrameBudget(Private, uint64_t capacity, uint64_t freeFrameBytes)
    : capacity_(capacity), freeFrameBytes_(freeFrameBytes) {}

bool RPCFrameBudget::acquire(uint64_t bytes) {
    if (bytes == 0) return true;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return closed_ || bytes <= capacity_ - held_; });
    if (closed_) return false;
    held_ += bytes;
    return true;
}

void RPCFrameBudget::release(uint64_t bytes) {
    if (bytes == 0) return;
    {
        std::lock_guard lock(mutex_);
        held_ -= bytes;
    }
    released_.notify_all();
}

void RPCFrameBudget::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    released_.notify_all();
}

uint64_t RPCFrameBudget::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

}  // namespace Oktra
