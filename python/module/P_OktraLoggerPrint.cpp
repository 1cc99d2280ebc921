#include "P_OktraLoggerPrint.h"

#include <Python.h>

#include "P_Oktra_Arguments.h"
#include "P_Oktra_Callback.h"

namespace Oktra::Python {

std::shared_ptr<P_OktraLoggerPrint> P_OktraLoggerPrint::make(uint8_t minimumLevel) {
    return std::shared_ptr<P_OktraLoggerPrint>(new P_OktraLoggerPrint(minimumLevel));
}

void P_OktraLoggerPrint::emit(uint8_t level, const std::string& message) {
    const std::string line = std::to_string(level) + ":" + message;
    // A print to a stream that logs through this logger is not printed again.
    PythonCallScope scope(this);
    if (!scope.active()) return;
    // The builtins of the running frame, or the interpreter's on a thread without one.
    PyObject* print = PyDict_GetItemString(PyEval_GetBuiltins(), "print");  // borrowed
    if (print == nullptr) return;
    PyObject* text = newReadableText(line);
    if (text == nullptr) return;
    PyObject* result = PyObject_CallOneArg(print, text);
    Py_XDECREF(result);
    Py_DECREF(text);
}

}  // namespace Oktra::Python
