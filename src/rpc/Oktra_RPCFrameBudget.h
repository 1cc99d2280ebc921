#pragma once
// The memory that the incoming frames of several connections may hold together, or that the
// answers of several connections may hold together.
//
// Incoming frames are charged as their bytes arrive: a reader `open`s a frame once its header is
// in, `take`s the room of each receive before it makes it and gives back what the receive did
// not fill, and `leave`s when it starts on the next frame, when the caller let go of the body
// (the request/answer pattern), or when it goes away. So a frame holds what its peer sent, plus
// one receive: a peer that announces much and sends little holds little, and delays no one.
// Small frames pass without being counted, so that they are never kept waiting: the memory they
// hold is bounded by the number of connections instead.
//
// Frames that hold part of what they need and wait for the rest could wait for each other for
// good. A `take` is granted only when, afterwards, the frames under way can still all be completed
// one after the other: in some order each frame's rest fits in what is free once the frames before
// it in that order have given theirs back (the announced lengths are the frames' claims, and a
// complete frame gives its room back once it is served). The frame first in such an order is
// always granted, so some frame always moves on, and a frame waits only for frames that move on
// themselves or are cut (a peer silent inside a frame is disconnected). A frame waits when its
// whole length could not fit beside what the others hold: a second frame of the largest length
// waits for the first, however slowly its bytes come.
//
// Answers are charged whole (`acquire`, `release`): an answer holds no room while it waits for
// more, so answers never wait for each other; `acquire` waits until the room is free.
//
// Thread safety: every operation may come from any thread.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Oktra {

class RPCFrameBudget {
    struct Private {
        explicit Private() = default;
    };

public:
    // A receive's room by default: the window a reader zeroes ahead of what arrived.
    static constexpr uint64_t defaultSliceBytes = uint64_t(1) << 20;

    // `capacity` must hold the largest frame (or answer) charged against it; frames of at most
    // `freeFrameBytes` are not counted; a counted frame takes at most `sliceBytes` per receive.
    static std::shared_ptr<RPCFrameBudget> make(uint64_t capacity, uint64_t freeFrameBytes,
                                                uint64_t sliceBytes = defaultSliceBytes);

    // Whether a frame (or answer) of `size` bytes is charged: small ones are not.
    bool counts(uint64_t size) const { return size > freeFrameBytes_; }
    // The most a counted frame receives at a time.
    uint64_t slice() const { return sliceBytes_; }

    // A frame of `size` (at most the capacity) announced; it holds nothing yet. Answers its number.
    uint64_t open(uint64_t size);
    // Waits until the frame may hold `bytes` more and takes them; false (nothing taken) once the
    // budget is closed.
    bool take(uint64_t frame, uint64_t bytes);
    // Gives back `bytes` of what the frame holds.
    void giveBack(uint64_t frame, uint64_t bytes);
    // Gives back all the frame holds and forgets it.
    void leave(uint64_t frame);

    // Waits until `bytes` are free and takes them; false (nothing taken) once the budget is closed.
    bool acquire(uint64_t bytes);
    void release(uint64_t bytes);
    // Wakes every waiter and refuses every later take and acquire: the connections are being ended.
    void close();

    uint64_t held() const;
    uint64_t capacity() const { return capacity_; }

    // Through make() only.
    RPCFrameBudget(Private, uint64_t capacity, uint64_t freeFrameBytes, uint64_t sliceBytes);
    RPCFrameBudget(const RPCFrameBudget&) = delete;
    RPCFrameBudget& operator=(const RPCFrameBudget&) = delete;

private:
    struct Frame {
        uint64_t size;
        uint64_t held;
    };

    // True when `frame` may take `bytes` more and the frames can still all be completed.
    bool grantable(uint64_t frame, uint64_t bytes) const;

    const uint64_t capacity_;
    const uint64_t freeFrameBytes_;
    const uint64_t sliceBytes_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::unordered_map<uint64_t, Frame> frames_;
    uint64_t nextFrame_ = 0;
    uint64_t held_ = 0;
    bool closed_ = false;
};

}  // namespace Oktra
