#pragma once
// The name given to an attribute or subscript slot (structure fields, pool functions).

#include <Python.h>

#include <string>

#include "P_Oktra_Errors.h"

namespace Oktra::Python {

// All the bytes of a str name; TypeError "<what> must be str, not %s" for any other object.
// Throws PythonErrorSet.
inline std::string nameArgument(PyObject* name, const char* what) {
    if (!PyUnicode_Check(name)) {
        PyErr_Format(PyExc_TypeError, "%s must be str, not %s", what, Py_TYPE(name)->tp_name);
        throwPythonError();
    }
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(name, &size);
    if (text == nullptr) throwPythonError();
    return std::string(text, static_cast<size_t>(size));
}

}  // namespace Oktra::Python
