#include "P_Oktra_Callback.h"

namespace Oktra::Python {

PythonCallScope::PythonCallScope() noexcept {
    // During finalization a thread that asks for the lock may never get it back.
    if (!Py_IsInitialized() || _Py_IsFinalizing()) return;
    state_ = PyGILState_Ensure();
    active_ = true;
    PyErr_Fetch(&pendingType_, &pendingValue_, &pendingTraceback_);
}

PythonCallScope::~PythonCallScope() {
    if (!active_) return;
    PyErr_Clear();
    PyErr_Restore(pendingType_, pendingValue_, pendingTraceback_);
    PyGILState_Release(state_);
}

}  // namespace Oktra::Python
