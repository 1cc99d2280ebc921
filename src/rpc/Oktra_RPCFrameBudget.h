#pragma once
// The memory that the incoming frames of several connections may hold together. A reader asks
// for a frame's announced length once its header is in, before it reads a byte of the body, and
// gives it back when it starts on the next frame (the body it handed over is gone by then in the
// request/answer pattern) or when it goes away. A frame is admitted whole or waits whole: no
// reader holds part of what it needs while it waits for the rest, so no two of them can wait for
// each other. Small frames pass without asking, so that they are never kept waiting behind a
// large one: the memory they hold is bounded by the number of connections instead.
//
// Thread safety: every operation may come from any thread.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Oktra {

class RPCFrameBudget {
    struct Private {
        explicit Private() = default;
    };

public:
    // `capacity` must admit a frame of the message limit; frames of at most `freeFrameBytes`
    // take nothing from it.
    static std::shared_ptr<RPCFrameBudget> make(uint64_t capacity, uint64_t freeFrameBytes);

    // What a frame of `size` bytes takes from the budget: 0 for a small one.
    uint64_t charge(uint64_t size) const { return size <= freeFrameBytes_ ? 0 : size; }
    // Waits until `bytes` are free and takes them; false (nothing taken) once the budget is closed.
    bool acquire(uint64_t bytes);
    void release(uint64_t bytes);
    // Wakes every waiter and refuses every later acquire: the connections are being ended.
    void close();

    uint64_t held() const;
    uint64_t capacity() const { return capacity_; }

    // Through make() only.
    RPCFrameBudget(Private, uint64_t capacity, uint64_t freeFrameBytes);
    RPCFrameBudget(const RPCFrameBudget&) = delete;
    RPCFrameBudget& operator=(const RPCFrameBudget&) = delete;

private:
    const uint64_t capacity_;
    const uint64_t freeFrameBytes_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    uint64_t held_ = 0;
    bool closed_ = false;
};

}  // namespace Oktra
