#include "P_Oktra_Callback.h"

namespace Oktra::Python {

namespace {

// The innermost active scope of this thread.
thread_local PythonCallScope* innermost = nullptr;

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
    PyErr_Clear();
    PyErr_Restore(pendingType_, pendingValue_, pendingTraceback_);
    PyGILState_Release(state_);
}

}  // namespace Oktra::Python
