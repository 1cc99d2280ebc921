#include "P_OktraCommitStoreNotifyingBridge.h"

#include "P_Oktra_Arguments.h"
#include "P_Oktra_Callback.h"
#include "P_Oktra_Error.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {

namespace {

thread_local NotificationCapture* innermost = nullptr;

// Indexes into notifierMethodNames.
enum Slot : size_t {
    DatabaseDidOpen,
    DatabaseDidClose,
    StateDidChange,
    DefinitionsDidChange,
    DispatchError,
    StopLive,
    ResetDatabase,
    DatabaseWillReset,
    DatabaseDidReset,
};

// A new pyoktra.Error holding a copy of `error`; null with a Python error set.
PyObject* errorObject(const Error& error) noexcept {
    return guard([&] { return P_Oktra_Error::wrap(error); });
}

}  // namespace

// ---- NotificationCapture

NotificationCapture::NotificationCapture() noexcept : outer_(innermost) {
    innermost = this;
}

NotificationCapture::~NotificationCapture() {
    innermost = outer_;
    Py_XDECREF(type_);
    Py_XDECREF(value_);
    Py_XDECREF(traceback_);
}

NotificationCapture* NotificationCapture::current() noexcept {
    return innermost;
}

void NotificationCapture::keep() noexcept {
    if (failed()) {
        PyErr_Clear();
        return;
    }
    PyErr_Fetch(&type_, &value_, &traceback_);
    PyErr_NormalizeException(&type_, &value_, &traceback_);
    if (value_ == nullptr) {
        // An error without a value cannot be told apart from none: keep a stand-in.
        Py_XDECREF(type_);
        Py_XDECREF(traceback_);
        type_ = Py_NewRef(PyExc_SystemError);
        value_ = PyObject_CallOneArg(PyExc_SystemError, Py_None);
        traceback_ = nullptr;
        if (value_ == nullptr) PyErr_Fetch(&type_, &value_, &traceback_);
    }
}

void NotificationCapture::raiseKept() noexcept {
    PyErr_Restore(type_, value_, traceback_);
    type_ = value_ = traceback_ = nullptr;
}

// ---- the bridge

std::shared_ptr<P_OktraCommitStoreNotifyingBridge> P_OktraCommitStoreNotifyingBridge::make(PyObject* object) {
    // A control block of its own: the last owner may be a runtime thread long after the call.
    return std::shared_ptr<P_OktraCommitStoreNotifyingBridge>(new P_OktraCommitStoreNotifyingBridge(object));
}

P_OktraCommitStoreNotifyingBridge::P_OktraCommitStoreNotifyingBridge(PyObject* object) : object_(Py_NewRef(object)) {}

P_OktraCommitStoreNotifyingBridge::~P_OktraCommitStoreNotifyingBridge() {
    PythonCallScope scope;
    // At shutdown the reference is left to the interpreter's own teardown.
    if (scope.active()) Py_XDECREF(object_);
}

int P_OktraCommitStoreNotifyingBridge::traverse(visitproc visit, void* arg) {
    Py_VISIT(object_);
    return 0;
}

void P_OktraCommitStoreNotifyingBridge::clear() {
    Py_CLEAR(object_);
}

void P_OktraCommitStoreNotifyingBridge::call(const char* method, const Error* error) noexcept {
    // During finalization a thread that asks for the lock may never get it back.
    if (!Py_IsInitialized() || _Py_IsFinalizing()) return;
    const PyGILState_STATE lock = PyGILState_Ensure();
    NotificationCapture* capture = NotificationCapture::current();
    // After a notifier raised, or with an error pending from elsewhere, Python is not called.
    if (object_ != nullptr && !(capture != nullptr && capture->failed()) && !PyErr_Occurred()) {
        // The call may drop the last other reference to the object: hold it for the call.
        OwnedObject target(Py_NewRef(object_));
        OwnedObject name(PyUnicode_FromString(method));
        PyObject* result = nullptr;
        if (name && error == nullptr) {
            result = PyObject_CallMethodNoArgs(target.get(), name.get());
        } else if (name) {
            OwnedObject argument(errorObject(*error));
            if (argument) result = PyObject_CallMethodOneArg(target.get(), name.get(), argument.get());
        }
        if (result == nullptr) {
            if (capture != nullptr)
                capture->keep();
            else
                PyErr_WriteUnraisable(target.get());
        }
        Py_XDECREF(result);
    }
    PyGILState_Release(lock);
}

void P_OktraCommitStoreNotifyingBridge::databaseDidOpen() {
    call(notifierMethodNames[DatabaseDidOpen], nullptr);
}
void P_OktraCommitStoreNotifyingBridge::databaseDidClose() {
    call(notifierMethodNames[DatabaseDidClose], nullptr);
}
void P_OktraCommitStoreNotifyingBridge::stateDidChange() {
    call(notifierMethodNames[StateDidChange], nullptr);
}
void P_OktraCommitStoreNotifyingBridge::definitionsDidChange() {
    call(notifierMethodNames[DefinitionsDidChange], nullptr);
}
void P_OktraCommitStoreNotifyingBridge::dispatchError(const Error& error) {
    call(notifierMethodNames[DispatchError], &error);
}
void P_OktraCommitStoreNotifyingBridge::stopLive() {
    call(notifierMethodNames[StopLive], nullptr);
}
void P_OktraCommitStoreNotifyingBridge::resetDatabase() {
    call(notifierMethodNames[ResetDatabase], nullptr);
}
void P_OktraCommitStoreNotifyingBridge::databaseWillReset() {
    call(notifierMethodNames[DatabaseWillReset], nullptr);
}
void P_OktraCommitStoreNotifyingBridge::databaseDidReset() {
    call(notifierMethodNames[DatabaseDidReset], nullptr);
}

}  // namespace Oktra::Python
