#pragma once
// Letting the interpreter lock go around work that waits outside Python: the server's step and
// finish, a semaphore's wait, and the network waits of the call locks (P_OktraCallLocks.h).

#include <Python.h>

#include <type_traits>

namespace Oktra::Python {

// True when the calling thread holds the interpreter lock. A thread the interpreter never saw
// (a server's client thread) holds it never; unlike PyGILState_Check, this stays exact once a
// sub-interpreter exists.
inline bool holdsInterpreterLock() noexcept {
    PyThreadState* own = PyGILState_GetThisThreadState();
    return own != nullptr && own == _PyThreadState_UncheckedGet();
}

// Runs `work` without the interpreter lock and takes it back however `work` ends; the calling
// thread holds the lock. `work` must not touch Python objects.
template <class Work>
decltype(auto) withoutInterpreterLock(Work&& work) {
    PyThreadState* state = PyEval_SaveThread();
    // The lock is taken back outside the handlers: a thread the interpreter ends while it takes
    // the lock (at its finalization) must not take it twice.
    const auto unlocked = [&]() -> decltype(auto) {
        try {
            return work();
        } catch (...) {
            PyEval_RestoreThread(state);
            throw;
        }
    };
    if constexpr (std::is_void_v<decltype(work())>) {
        unlocked();
        PyEval_RestoreThread(state);
    } else {
        auto result = unlocked();
        PyEval_RestoreThread(state);
        return result;
    }
}

}  // namespace Oktra::Python
