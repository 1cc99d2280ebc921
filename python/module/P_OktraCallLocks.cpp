#include "P_OktraCallLocks.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include "Oktra_BlockingWaiter.h"
#include "Oktra_CallLock.h"
#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "P_OktraInterpreterLock.h"
#include "P_OktraThreadEntry.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {

namespace detail {
std::array<FinderEntry, finderTableSize> finderTable{};
}  // namespace detail

namespace {

constexpr std::chrono::milliseconds slice{waitSliceMilliseconds};

// The thread's record; MemoryError when it cannot be made.
ThreadCalls& threadCalls() {
    ThreadCalls* thread = enterThread();
    if (thread == nullptr) {
        PyErr_NoMemory();
        throwPythonError();
    }
    return *thread;
}

// Takes the interpreter lock back after a wait. A thread other than the main one that finds the
// interpreter finalizing waits for the end of the process instead: taking the lock then would
// end the thread by unwinding through frames that cannot let it pass.
void takeBack(PyThreadState* state, bool mainThread) {
    if (!mainThread && _Py_IsFinalizing())
        for (;;) ::pause();
    PyEval_RestoreThread(state);
}

// Runs the signal handlers of the main thread; what one raises ends the wait. A lock the thread
// holds is refused to the handlers meanwhile (see acquisition).
void runSignalHandlers(ThreadCalls& thread) {
    const bool outer = std::exchange(thread.inSignalHandlers, true);
    const int status = PyErr_CheckSignals();
    thread.inSignalHandlers = outer;
    if (status < 0) throwPythonError();
}

// A handler run inside a wait of this thread asks for a lock the thread holds: the call that
// holds it is in the middle of its exchange, and the handler would run inside it.
[[noreturn]] void refuseHandler() {
    throw GeneralErrors::functionFailed(Components::P_Oktra, "Oktra::Python::CallLockHold::take", "lock",
                                        systemErrorMessage(EDEADLK));
}

// Waits until `lock` is free, without the interpreter lock. With `thread`, the main thread runs
// the signal handlers between slices.
void waitUntilFree(CallLock& lock, ThreadCalls* thread) {
    const bool mainThread = _PyOS_IsMainThread() != 0;
    const bool handlers = mainThread && thread != nullptr;
    for (;;) {
        PyThreadState* state = PyEval_SaveThread();
        bool taken;
        try {
            taken = lock.tryLockFor(slice);
            while (!taken && !handlers) taken = lock.tryLockFor(slice);
        } catch (...) {
            takeBack(state, mainThread);
            throw;
        }
        takeBack(state, mainThread);
        if (taken) {
            lock.unlock();
            return;
        }
        runSignalHandlers(*thread);
    }
}

class InterpreterWaiter final : public BlockingWaiter {
public:
    bool engaged() noexcept override { return holdsInterpreterLock(); }

    int waitSlice(int descriptor, short events) override {
        ThreadCalls& thread = threadCalls();
        const bool mainThread = _PyOS_IsMainThread() != 0;
        // A signal that came while the call worked between two waits only marked itself pending,
        // and this wait may find its data at once: its handlers run first (with none pending,
        // that is one atomic load).
        if (mainThread) runSignalHandlers(thread);
        pollfd waiting{descriptor, events, 0};
        PyThreadState* state = PyEval_SaveThread();
        // Only the main thread runs signal handlers: the others wait for the descriptor alone.
        const int ready = ::poll(&waiting, 1, mainThread || descriptor < 0 ? waitSliceMilliseconds : -1);
        const int error = errno;
        takeBack(state, mainThread);
        if (ready > 0) return 1;
        if (ready < 0 && error != EINTR) {
            errno = error;
            return -1;
        }
        if (mainThread) runSignalHandlers(thread);
        errno = error;
        return ready;
    }

    // No signal handler ends this wait: the call that waits has not touched the connection yet,
    // and the failure of its transport would close the connection under the call that holds it.
    void hold(const std::shared_ptr<CallLock>& lock) override {
        ThreadCalls& thread = threadCalls();
        while (!lock->tryLock()) waitUntilFree(*lock, nullptr);
        try {
            thread.taken.push_back(lock);
        } catch (...) {
            lock->unlock();
            throw;
        }
    }
};

}  // namespace

bool enterCallLockFinder(PyTypeObject* type, CallLockFinder finder) noexcept {
    size_t used = 0;
    for (const detail::FinderEntry& entry : detail::finderTable) used += entry.type != nullptr ? 1 : 0;
    if (2 * (used + 1) > detail::finderTableSize) return false;
    size_t slot = detail::finderSlot(type);
    while (detail::finderTable[slot].type != nullptr && detail::finderTable[slot].type != type)
        slot = (slot + 1) % detail::finderTableSize;
    detail::finderTable[slot] = {type, finder};
    return true;
}

void giveBackTaken(ThreadCalls& thread, size_t mark) noexcept {
    while (thread.taken.size() > mark) {
        thread.taken.back()->unlock();
        thread.taken.pop_back();
    }
}

void CallLockHold::add(std::shared_ptr<CallLock> lock) {
    if (lock) locks_.push_back(std::move(lock));
}

void CallLockHold::takeAll() {
    // One order for every call, each lock once: two calls never hold one lock each while they
    // wait for the other's.
    const auto byAddress = [](const std::shared_ptr<CallLock>& a, const std::shared_ptr<CallLock>& b) {
        return std::less<CallLock*>()(a.get(), b.get());
    };
    std::sort(locks_.begin(), locks_.end(), byAddress);
    locks_.erase(std::unique(locks_.begin(), locks_.end()), locks_.end());
    ThreadCalls& thread = threadCalls();
    if (thread.inSignalHandlers)
        for (const auto& lock : locks_)
            if (lock->heldByThisThread()) refuseHandler();
    for (;;) {
        size_t taken = 0;
        while (taken < locks_.size() && locks_[taken]->tryLock()) ++taken;
        if (taken == locks_.size()) break;
        CallLock& busy = *locks_[taken];
        while (taken > 0) locks_[--taken]->unlock();
        waitUntilFree(busy, &thread);
    }
    held_ = true;
}

void CallLockHold::release() noexcept {
    for (auto lock = locks_.rbegin(); lock != locks_.rend(); ++lock) (*lock)->unlock();
    held_ = false;
}

void installInterpreterWaiter() noexcept {
    static InterpreterWaiter waiter;
    installBlockingWaiter(&waiter);
}

}  // namespace Oktra::Python
