#include "P_Oktra_Module.h"

#include <iterator>

namespace Oktra::Python {

namespace {

PyObject* g_oktraError = nullptr;

PyObject* version(PyObject*, PyObject*) { return Py_BuildValue("(iii)", 1, 2, 0); }

PyMethodDef moduleMethods[] = {
    {"version", version, METH_NOARGS, "version($module)\n--\n\nReturn the version (MAJOR, MINOR, PATCH)."},
    {nullptr, nullptr, 0, nullptr},
};

const char moduleDoc[] =
    "a slim wrapper for Oktra.\n"
    "\n"
    "Oktra is a runtime built on metadata. It offers types, values, collections, functions, serialization, "
    "databases, remote procedure calls, network services, remote databases and web interoperability through "
    "JSON and Bson.\n"
    "\n"
    "It was designed to make Python and the native runtime work together through metadata: the dynamic "
    "interpreter and the dynamic metadata give strongly typed data access and function calls.\n"
    "\n"
    "pyoktra is a safe, strongly typed layer: it raises an exception at once on a wrong type, while accepting "
    "native Python values and collections as input, because the metadata drives everything.";

PyModuleDef moduleDef = {
    PyModuleDef_HEAD_INIT, "pyoktra", moduleDoc, -1, moduleMethods, nullptr, nullptr, nullptr, nullptr,
};

// Classes join this table at their place in the module's order as they are built.
const ClassRegistration registrations[] = {
    {nullptr, nullptr},
};

bool createOktraError(PyObject* module) {
    PyObject* error = PyErr_NewException("pyoktra.OktraError", PyExc_Exception, nullptr);
    if (error == nullptr) return false;
    if (PyModule_AddObjectRef(module, "OktraError", error) < 0) {
        Py_DECREF(error);
        return false;
    }
    g_oktraError = error;
    return true;
}

}  // namespace

PyObject* oktraErrorClass() { return g_oktraError; }

}  // namespace Oktra::Python

extern "C" __attribute__((visibility("default"))) PyObject* PyInit_pyoktra() {
    using namespace Oktra::Python;
    PyObject* module = PyModule_Create2(&moduleDef, 1013);
    if (module == nullptr) return nullptr;
    bool complete = true;
    for (const ClassRegistration& row : registrations) {
        if (row.registerType == nullptr) continue;
        if (!row.registerType(module)) {
            // A module without one of its classes would fail later in ways far from the cause.
            complete = false;
            break;
        }
    }
    // Without the exception class, every later error would have nothing to raise.
    if (!complete || !createOktraError(module)) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
