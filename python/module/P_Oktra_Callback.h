#pragma once
// The one way the runtime calls back into Python (loggers, bridges, notifications).
//
// A callback may arrive on any thread: on the Python thread inside a call that holds the
// interpreter lock, or on a runtime thread (the commit-database server's clients) that does
// not. The scope takes the lock in both cases, and keeps Python errors on the Python side:
// an error pending when the callback began is set aside and restored afterwards, and an error
// the callee raised is dropped, so nothing escapes into the runtime. Two are not ordinary
// errors and are not lost: a KeyboardInterrupt is signalled again (PyErr_SetInterrupt) and a
// SystemExit is raised again in the main thread when it next runs Python code.
//
// A scope may name its owner (the logger or bridge making the call): a call of the same owner on
// the same thread while one is in progress, such as a print to a stream that logs through the
// same logger, makes an inactive scope, so it is dropped instead of recursing.

#include <Python.h>

namespace Oktra::Python {

class PythonCallScope {
public:
    explicit PythonCallScope(const void* owner = nullptr) noexcept;
    ~PythonCallScope();
    PythonCallScope(const PythonCallScope&) = delete;
    PythonCallScope& operator=(const PythonCallScope&) = delete;

    // False when the interpreter is shutting down, or for a re-entrant call of the owner: the
    // callback must not touch Python then.
    bool active() const noexcept { return active_; }

private:
    bool active_ = false;
    const void* owner_ = nullptr;
    // The scope this one is nested in on this thread.
    PythonCallScope* outer_ = nullptr;
    PyGILState_STATE state_{};
    PyObject* pendingType_ = nullptr;
    PyObject* pendingValue_ = nullptr;
    PyObject* pendingTraceback_ = nullptr;
};

}  // namespace Oktra::Python
