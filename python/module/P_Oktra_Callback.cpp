#include "P_Oktra_Callback.h"

namespace Oktra::Python {

namespace {

// The innermost active scope of this thread.
thread_local PythonCallScope* innermost = nullptr;

// Runs in the main thread at its next check of the evaluation loop: raises the SystemExit that a
// callback raised, whose reference it takes over.
int raiseAgain(void* exception) {
    PyObject* value = static_cast<PyObject*>(exception);
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(value)), value);
    Py_DECREF(value);
    return -1;
}

// The callee's error is dropped, except the two that stop the program: they must reach it when
// control returns to Python, not vanish with the callback's ordinary failures.
void keepInterruptions() {
    if (PyErr_ExceptionMatches(PyExc_KeyboardInterrupt)) {
        PyErr_Clear();
        PyErr_SetInterrupt();
    } else if (PyErr_ExceptionMatches(PyExc_SystemExit)) {
        PyObject* type = nullptr;
        PyObject* value = nullptr;
        PyObject* traceback = nullptr;
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        if (value != nullptr && traceback != nullptr) PyException_SetTraceback(value, traceback);
        Py_XDECREF(type);
        Py_XDECREF(traceback);
        if (value != nullptr && Py_AddPendingCall(raiseAgain, value) != 0) Py_DECREF(value);
    }
    PyErr_Clear();
}

}  // namespace

PythonCallScope::PythonCallScope(const void* owner) noexcept : owner_(owner) {
    // During finalization a thread that asks for the lock may never get it back.
    if (!Py_IsInitialized() || _Py_IsFinalizing()) return;
    if (owner != nullptr) {
        for (const PythonCallScope* scope = innermost; scope != nullptr; scope = scope->outer_)
            if (scope->owner_ == owner) return;
    }
    state_ = PyGILState_Ensure();
    active_ = true;
    outer_ = innermost;
    innermost = this;
    PyErr_Fetch(&pendingType_, &pendingValue_, &pendingTraceback_);
}

PythonCallScope::~PythonCallScope() {
    if (!active_) return;
    innermost = outer_;
    keepInterruptions();
    PyErr_Restore(pendingType_, pendingValue_, pendingTraceback_);
    PyGILState_Release(state_);
}

}  // namespace Oktra::Python
