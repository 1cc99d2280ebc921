#pragma once
// The one error boundary of the module. Every entry point that CPython calls (method, getter,
// constructor, protocol slot) runs its body inside `guard`, so that no C++ exception ever
// unwinds through an interpreter frame. The mapping lives in one function:
//   Oktra::Error with code -2  -> IndexError
//   Oktra::Error with code -1  -> KeyError
//   any other Oktra::Error     -> pyoktra.OktraError
//   std::bad_alloc             -> MemoryError
//   any other std::exception   -> pyoktra.OktraError("exception " + what())
// each with the error's full composed text.
//
// A body that fails through the Python API (a parse error, a failed allocation) returns the
// failure value itself with the Python error already set; `guard` passes that through. Code
// that cannot return a failure value (a conversion deep inside a runtime call) throws
// `PythonErrorSet` instead, and the boundary leaves the pending Python error as it is.

#include <Python.h>

#include <type_traits>

#include "P_OktraCallLocks.h"
#include "P_OktraThreadEntry.h"

namespace Oktra::Python {

// Thrown after a Python API call failed and left its error set, and by a wait that a signal
// handler's exception ended (P_OktraCallLocks.h). Runtime code lets it pass: it derives from no
// standard exception.
struct PythonErrorSet {};

// Throws PythonErrorSet; call only with a Python error pending.
[[noreturn]] inline void throwPythonError() {
    throw PythonErrorSet{};
}

// The exception class `pyoktra.OktraError`; null until the module has created it.
PyObject* oktraErrorClass();

// Creates `pyoktra.OktraError` and adds it to the module; false with a Python error set.
bool createOktraError(PyObject* module);

// Sets the Python exception for the C++ exception being handled. Call only inside a catch block.
void raiseCurrentException() noexcept;

// The value an entry point returns on failure, by its return type: null for objects, -1 for
// int, length and hash slots.
template <class R>
constexpr R failureValue() {
    if constexpr (std::is_pointer_v<R>) {
        return nullptr;
    } else {
        static_assert(std::is_integral_v<R> && std::is_signed_v<R>, "an entry point returns a pointer or a signed int");
        return R(-1);
    }
}

// Runs `body`; a C++ exception becomes the Python exception of the mapping above and the
// entry point's failure value. A thread's first entry makes its thread-local states first
// (P_OktraThreadEntry.h); MemoryError when it cannot. The call locks `body` took at a socket go
// back when it ends (P_OktraCallLocks.h).
template <class Body>
auto guard(Body&& body) noexcept -> decltype(body()) {
    using R = decltype(body());
    ThreadCalls* thread = enterThread();
    if (thread == nullptr) {
        PyErr_NoMemory();
        return failureValue<R>();
    }
    const CallScope scope(*thread);
    try {
        return body();
    } catch (...) {
        raiseCurrentException();
        return failureValue<R>();
    }
}

}  // namespace Oktra::Python
