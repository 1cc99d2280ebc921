#pragma once
// The call locks of the module: a Python call that waits on the network lets the interpreter
// lock go, and the connection's CallLock (src/foundation/Oktra_CallLock.h) keeps the exclusion
// the interpreter lock used to give.
//
// - Every call of a method (or constructor, or __call__) takes, before its body runs, the call
//   locks of its object and of the module objects among its arguments: each class whose runtime
//   object reaches a connection (a remote driver, the database, database interfaces and states
//   over it, a store, a synchronizer, a service and its callables) enters a finder at its
//   registration. All of a call's locks are taken together, in one order, waiting for a busy one
//   with none of the others held, so that two calls never wait for each other's.
// - A call that reaches a connection without its lock (through a runtime object no argument
//   showed, or a connection a factory just made) takes it at the socket (BlockingWaiter::hold)
//   until the innermost call of the module on its thread ends (CallScope, in the error boundary).
// - Every wait lets the interpreter lock go. A wait for a busy lock before the call's body, and a
//   wait of the socket, run the signal handlers between slices of waitSliceMilliseconds; a slice
//   of the socket runs them before it waits too, so that a signal that came while the call worked
//   between two waits ends it at the next, even when the data is there already. What a
//   handler raises (KeyboardInterrupt) ends the wait with the handler's exception set
//   (PythonErrorSet); at the socket, the connection then closes as after any failure of its
//   transport. A handler cannot get into a call that waits on its own thread: a lock the thread
//   holds is refused to it (GeneralErrors 1, "lock", EDEADLK). No signal ends a wait for a lock at
//   the socket, which the connection's holder must end (see BlockingWaiter::hold).

#include <Python.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Oktra {
class CallLock;
}

namespace Oktra::Python {

// The longest a waiting main thread goes without looking at the signals that did not interrupt
// its wait (a signal sent to another thread, _thread.interrupt_main), and the pause between two
// tries of a local connection whose listener's backlog is full. Other threads cannot run
// handlers: they wait for their socket without slices.
inline constexpr int waitSliceMilliseconds = 100;

// What the module keeps per thread for the call locks (P_OktraThreadEntry.h makes it).
struct ThreadCalls {
    // Locks taken at a socket, innermost call last; each call gives back what it took.
    std::vector<std::shared_ptr<CallLock>> taken;
    // The module's calls running on the thread.
    uint32_t depth = 0;
    // Set while a wait of the thread runs the signal handlers.
    bool inSignalHandlers = false;
};

// Gives back the locks of `thread.taken` from `mark` on.
void giveBackTaken(ThreadCalls& thread, size_t mark) noexcept;

// One call of the module on a thread: the locks taken at a socket during it go back at its end
// (all of them at the end of the outermost, should one have been taken outside any call).
class CallScope {
public:
    explicit CallScope(ThreadCalls& thread) noexcept : thread_(thread), mark_(thread.taken.size()) { ++thread.depth; }
    ~CallScope() {
        if (--thread_.depth == 0) mark_ = 0;
        if (thread_.taken.size() > mark_) giveBackTaken(thread_, mark_);
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    ThreadCalls& thread_;
    size_t mark_;
};

// The call locks of one call, taken by `take` and given back by the destructor.
class CallLockHold {
public:
    CallLockHold() = default;
    ~CallLockHold() {
        if (held_) release();
    }
    CallLockHold(const CallLockHold&) = delete;
    CallLockHold& operator=(const CallLockHold&) = delete;

    // The locks of a module object, when its class has a finder; nothing for any other object.
    void add(PyObject* object);
    // Nothing for a null lock (a local store).
    void add(std::shared_ptr<CallLock> lock);
    // Takes them all; throws PythonErrorSet when a signal handler raised during the wait.
    void take() {
        if (!locks_.empty()) takeAll();
    }

private:
    void takeAll();
    void release() noexcept;

    // Each once when held; the shared pointers keep the locks alive until they are given back,
    // whatever the call did to the objects that own them.
    std::vector<std::shared_ptr<CallLock>> locks_;
    bool held_ = false;
};

// The finder of a class: adds the locks of the connections its runtime object reaches.
using CallLockFinder = void (*)(PyObject* object, CallLockHold& into);

namespace detail {
struct FinderEntry {
    PyTypeObject* type;
    CallLockFinder finder;
};
inline constexpr size_t finderTableSize = 128;  // a power of two, over twice the classes with a finder
extern std::array<FinderEntry, finderTableSize> finderTable;
inline size_t finderSlot(const PyTypeObject* type) noexcept {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ULL) >> 57);
}
static_assert(finderTableSize == size_t{1} << (64 - 57));
}  // namespace detail

// Entered by the class's registration, before any call; false when the table is full.
bool enterCallLockFinder(PyTypeObject* type, CallLockFinder finder) noexcept;

// The finder of `type`, or null: every call of the module asks, so it is one probe of a table
// that is written only while the module registers its classes.
inline CallLockFinder callLockFinder(const PyTypeObject* type) noexcept {
    for (size_t slot = detail::finderSlot(type);; slot = (slot + 1) % detail::finderTableSize) {
        const detail::FinderEntry& entry = detail::finderTable[slot];
        if (entry.type == type) return entry.finder;
        if (entry.type == nullptr) return nullptr;
    }
}

inline void CallLockHold::add(PyObject* object) {
    if (object == nullptr) return;
    if (const CallLockFinder finder = callLockFinder(Py_TYPE(object))) finder(object, *this);
}

// Makes the module's waiter the process's (Oktra_BlockingWaiter.h); at the module's import.
void installInterpreterWaiter() noexcept;

}  // namespace Oktra::Python
