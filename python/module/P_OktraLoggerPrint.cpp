#include "P_OktraLoggerPrint.h"

#include <Python.h>

#include "P_Oktra_Arguments.h"
#include "P_Oktra_Callback.h"

namespace Oktra::Python {

std::shared_ptr<P_OktraLoggerPrint> P_OktraLoggerPrint::make(uint8_t minimumLevel) {
    return std::shared_ptr<P_OktraLoggerPrint>(new P_OktraLoggerPrint(minimumLevel));
}

void P_OktraLoggerPrint::emit(uint8_t level, const std::string& message) {
    // The line end goes with the text, in one write: lines printed from several threads never
    // run into each other (print's own end is a second write, between which the lock may pass).
    const std::string line = std::to_string(level) + ":" + message + "\n";
    // A print to a stream that logs through this logger is not printed again.
    PythonCallScope scope(this);
    if (!scope.active()) return;
    // The builtins of the running frame, or the interpreter's on a thread without one.
    PyObject* print = PyDict_GetItemString(PyEval_GetBuiltins(), "print");  // borrowed
    if (print == nullptr) return;
    PyObject* text = newReadableText(line);
    if (text == nullptr) return;
    PyObject* arguments = PyTuple_Pack(1, text);
    Py_DECREF(text);
    PyObject* keywords = Py_BuildValue("{s:s}", "end", "");
    if (arguments != nullptr && keywords != nullptr) Py_XDECREF(PyObject_Call(print, arguments, keywords));
    Py_XDECREF(arguments);
    Py_XDECREF(keywords);
}

}  // namespace Oktra::Python
