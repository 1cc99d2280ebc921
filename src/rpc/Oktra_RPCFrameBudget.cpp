#include "Oktra_RPCFrameBudget.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_Error.h"

namespace Oktra {

std::shared_ptr<RPCFrameBudget> RPCFrameBudget::make(uint64_t capacity, uint64_t freeFrameBytes, uint64_t sliceBytes) {
    return std::make_shared<RPCFrameBudget>(Private{}, capacity, freeFrameBytes, std::max<uint64_t>(sliceBytes, 1));
}

RPCFrameBudget::RPCFrameBudget(Private, uint64_t capacity, uint64_t freeFrameBytes, uint64_t sliceBytes)
    : capacity_(capacity), freeFrameBytes_(freeFrameBytes), sliceBytes_(sliceBytes) {}

uint64_t RPCFrameBudget::open(uint64_t size) {
    // A frame the budget could never hold would wait for good.
    OKTRA_ASSERT(Components::RPCMessageReader, size <= capacity_);
    std::lock_guard lock(mutex_);
    const uint64_t frame = nextFrame_++;
    frames_.emplace(frame, Frame{size, 0});
    return frame;
}

bool RPCFrameBudget::grantable(uint64_t frame, uint64_t bytes) const {
    if (bytes > capacity_ - held_) return false;
    // What each frame still needs and holds, the grant counted: completed in the order of the
    // least need first, each giving back all it held, they all complete when any order does.
    std::vector<std::pair<uint64_t, uint64_t>> frames;
    frames.reserve(frames_.size());
    for (const auto& [number, claim] : frames_) {
        const uint64_t held = claim.held + (number == frame ? bytes : 0);
        frames.emplace_back(claim.size - std::min(claim.size, held), held);
    }
    std::sort(frames.begin(), frames.end());
    uint64_t free = capacity_ - held_ - bytes;
    for (const auto& [need, held] : frames) {
        if (need > free) return false;
        free += held;
    }
    return true;
}

bool RPCFrameBudget::take(uint64_t frame, uint64_t bytes) {
    if (bytes == 0) return true;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return closed_ || grantable(frame, bytes); });
    if (closed_) return false;
    frames_.at(frame).held += bytes;
    held_ += bytes;
    return true;
}

void RPCFrameBudget::giveBack(uint64_t frame, uint64_t bytes) {
    if (bytes == 0) return;
    {
        std::lock_guard lock(mutex_);
        frames_.at(frame).held -= bytes;
        held_ -= bytes;
    }
    released_.notify_all();
}

void RPCFrameBudget::leave(uint64_t frame) {
    {
        std::lock_guard lock(mutex_);
        const auto found = frames_.find(frame);
        if (found == frames_.end()) return;
        held_ -= found->second.held;
        frames_.erase(found);
    }
    // A frame that leaves may be what made another's grant unsafe, even when it held nothing.
    released_.notify_all();
}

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
