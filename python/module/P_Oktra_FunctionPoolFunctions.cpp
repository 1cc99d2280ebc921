#include "P_Oktra_FunctionPoolFunctions.h"

#include <string>

#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Function.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_FunctionPoolFunctions;

// A str name with all its bytes, else TypeError "<what> must be str, not %s".
bool textOf(PyObject* name, const char* what, std::string& text) {
    if (!PyUnicode_Check(name)) {
        PyErr_Format(PyExc_TypeError, "%s must be str, not %s", what, Py_TYPE(name)->tp_name);
        return false;
    }
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(name, &size);
    if (data == nullptr) return false;
    text.assign(data, static_cast<size_t>(size));
    return true;
}

Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(Self::get(self).functions().size());
}
// A function hides a method of the same name.
PyObject* getAttribute(PyObject* self, PyObject* name) {
    std::string text;
    if (!textOf(name, "attrib", text)) return nullptr;
    if (auto function = Self::get(self).query(text)) return P_Oktra_Function::wrap(std::move(function));
    return PyObject_GenericGetAttr(self, name);
}
PyObject* subscript(PyObject* self, PyObject* name) {
    std::string text;
    if (!textOf(name, "key", text)) return nullptr;
    auto function = Self::get(self).query(text);
    if (function == nullptr) {
        PyErr_Format(PyExc_ValueError, "'%s' is not a registered function", text.c_str());
        return nullptr;
    }
    return P_Oktra_Function::wrap(std::move(function));
}
PyObject* dir(PyObject* self) {
    OwnedObject list(PyList_New(0));
    if (!list) return nullptr;
    for (const auto& function : Self::get(self).functions()) {
        OwnedObject name(P_OktraEncoder::encodeString(function->prototype()->name()));
        if (!name || PyList_Append(list.get(), name.get()) != 0) return nullptr;
    }
    if (PyList_Sort(list.get()) != 0) return nullptr;
    return list.release();
}

const auto methods = methodTable(method<dir, "__dir__($self)\n--\n\nReturn the list of function's names.">());
const auto slots = slotTable(slot<Py_mp_length, length>(), slot<Py_mp_subscript, subscript>(),
                             slot<Py_tp_getattro, getAttribute>());

}  // namespace

const ClassSpec P_Oktra_FunctionPoolFunctions::spec = {
    "pyoktra.FunctionPoolFunctions",
    "A class used to represent the functions of a pool.\n\nNote: Not directly instantiable.\n",
    methods.data(),
    slots.data(),
};

bool registerFunctionPoolFunctions(PyObject* module) {
    return P_Oktra_FunctionPoolFunctions::registerType(module);
}

}  // namespace Oktra::Python
