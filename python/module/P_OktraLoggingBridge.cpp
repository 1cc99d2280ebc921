#include "P_OktraLoggingBridge.h"

#include "P_Oktra_Arguments.h"
#include "P_Oktra_Callback.h"

namespace Oktra::Python {

std::shared_ptr<P_OktraLoggingBridge> P_OktraLoggingBridge::make(PyObject* object) {
    return std::shared_ptr<P_OktraLoggingBridge>(new P_OktraLoggingBridge(object));
}

P_OktraLoggingBridge::P_OktraLoggingBridge(PyObject* object) : object_(Py_NewRef(object)) {}

P_OktraLoggingBridge::~P_OktraLoggingBridge() {
    PythonCallScope scope;
    // At shutdown the reference is left to the interpreter's own teardown.
    if (scope.active()) Py_XDECREF(object_);
}

int P_OktraLoggingBridge::traverse(visitproc visit, void* arg) {
    Py_VISIT(object_);
    return 0;
}

void P_OktraLoggingBridge::clear() {
    Py_CLEAR(object_);
}

void P_OktraLoggingBridge::log(uint8_t level, const std::string& message) {
    // A `log` that logs through this bridge again is not called again.
    PythonCallScope scope(this);
    if (!scope.active() || object_ == nullptr) return;
    // The call may drop the last other reference to the object: hold it for the call.
    OwnedObject target(Py_NewRef(object_));
    PyObject* levelObject = PyLong_FromLong(level);
    PyObject* messageObject = newReadableText(message);
    if (levelObject != nullptr && messageObject != nullptr) {
        PyObject* result = PyObject_CallMethod(target.get(), "log", "OO", levelObject, messageObject);
        Py_XDECREF(result);
    }
    Py_XDECREF(levelObject);
    Py_XDECREF(messageObject);
}

}  // namespace Oktra::Python
