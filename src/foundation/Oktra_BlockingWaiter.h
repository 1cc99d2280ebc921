#pragma once
// Where a thread blocks on the network. By default a socket call blocks in the system and an
// interrupted call is made again. A host that runs other threads beside the caller installs a
// waiter: for the threads it engages, a socket waits through it, one slice at a time, and a
// call reaches a connection only while the thread holds the connection's CallLock. The Python
// module installs one that lets the interpreter lock go while the thread waits and ends the wait
// when a signal handler raises (see python/module/P_OktraCallLocks.h).
//
// Thread safety: the waiter is installed once, before any thread uses a socket, and never
// removed; its operations are called from any thread.

#include <memory>

namespace Oktra {

class CallLock;

class BlockingWaiter {
public:
    virtual ~BlockingWaiter() = default;

    // True when the calling thread's socket waits go through this waiter; otherwise the socket
    // blocks in the system.
    virtual bool engaged() noexcept = 0;
    // Waits until `descriptor` is ready for `events` (poll's bits), at most one slice of a few
    // hundred milliseconds; a negative descriptor waits the slice out. Answers as poll does: 1
    // ready, 0 the slice passed, -1 with errno set (EINTR: a signal came). Throws what the host
    // makes of a signal that ends the wait; the caller then leaves its call, closing the
    // connection as after any failure of the transport.
    virtual int waitSlice(int descriptor, short events) = 0;
    // Makes the calling thread the holder of `lock`, waiting for another holder to give it back,
    // until the host's current call ends; a call that reached a connection without holding its
    // lock ends up here. No signal ends this wait: the caller would fail as after a failure of
    // the transport, which closes the connection, while the connection is another call's.
    virtual void hold(const std::shared_ptr<CallLock>& lock) = 0;

protected:
    BlockingWaiter() = default;
    BlockingWaiter(const BlockingWaiter&) = delete;
    BlockingWaiter& operator=(const BlockingWaiter&) = delete;
};

// The process's waiter, or null; installing replaces the one before.
void installBlockingWaiter(BlockingWaiter* waiter) noexcept;
BlockingWaiter* blockingWaiter() noexcept;

}  // namespace Oktra
