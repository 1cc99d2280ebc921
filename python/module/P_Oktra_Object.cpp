/*
 * Turns a class description and its hooks into a heap type inside the module, and holds the
 * helpers the wrapper templates share for constants, comparisons and wrap errors. `createClass`
 * gathers the slots in a temporary list, derives the flags from which hooks are present and
 * publishes the type under its short name. Constants can follow only once the type exists.
 */
#include "P_Oktra_Object.h"

#include <cstring>
#include <vector>

namespace Oktra::Python {

PyTypeObject* createClass(PyObject* module, const ClassSpec& spec, Py_ssize_t basicSize, const ClassHooks& hooks) {
    return guard([&]() -> PyTypeObject* {
        std::vector<PyType_Slot> slots;
        slots.push_back({Py_tp_dealloc, reinterpret_cast<void*>(hooks.dealloc)});
        slots.push_back({Py_tp_doc, const_cast<char*>(spec.doc)});
        if (spec.methods != nullptr) slots.push_back({Py_tp_methods, const_cast<PyMethodDef*>(spec.methods)});
        if (hooks.constructor != nullptr) slots.push_back({Py_tp_new, reinterpret_cast<void*>(hooks.constructor)});
        if (hooks.traverse != nullptr) {
            slots.push_back({Py_tp_traverse, reinterpret_cast<void*>(hooks.traverse)});
            slots.push_back({Py_tp_clear, reinterpret_cast<void*>(hooks.clear)});
        }
        for (const PyType_Slot* slot = spec.slots; slot != nullptr && slot->slot != 0; ++slot) slots.push_back(*slot);
        slots.push_back({0, nullptr});

        // No Py_TPFLAGS_BASETYPE: no class of the module can be subclassed. Py_TPFLAGS_HAVE_GC
        // only for the classes whose payload can hold Python references.
        unsigned int flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE;
        // Without this flag a class lacking a constructor would inherit the one of `object`, and
        // Python code could create instances whose payload was never constructed.
        if (hooks.constructor == nullptr) flags |= Py_TPFLAGS_DISALLOW_INSTANTIATION;
        if (hooks.traverse != nullptr) flags |= Py_TPFLAGS_HAVE_GC;
        PyType_Spec typeSpec{spec.name, static_cast<int>(basicSize), 0, flags, slots.data()};

        PyObject* type = PyType_FromModuleAndSpec(module, &typeSpec, nullptr);
        if (type == nullptr) return nullptr;
        // "pyoktra.Path" is added as "Path"; a name without a dot is used whole.
        const char* dot = std::strrchr(spec.name, '.');
        if (PyModule_AddObjectRef(module, dot != nullptr ? dot + 1 : spec.name, type) < 0) {
            Py_DECREF(type);
            return nullptr;
        }
        return reinterpret_cast<PyTypeObject*>(type);  // the class record keeps the creation reference
    });
}

bool setClassConstant(PyTypeObject* type, const char* name, PyObject* value) {
    if (value == nullptr) return false;
    const int status = PyDict_SetItemString(type->tp_dict, name, value);
    // The dictionary holds its own reference, so this one is released whether or not the insertion
    // worked.
    Py_DECREF(value);
    // Writing to the dictionary directly bypasses Python's attribute cache, which could otherwise
    // keep answering with the old lookup.
    PyType_Modified(type);
    return status == 0;
}

PyObject* richCompareOrder(int order, int op) {
    bool result = false;
    switch (op) {
        case Py_LT:
            // An order of 0 makes `<`, `<=` and `!=` true and the other three false.
            result = order == 0;
            break;
        case Py_LE:
            result = order != 2;
            break;
        case Py_EQ:
            result = order == 1;
            break;
        case Py_NE:
            result = order != 1;
            break;
        case Py_GT:
            result = order == 2;
            break;
        case Py_GE:
            result = order != 0;
            break;
        default:
            Py_RETURN_NOTIMPLEMENTED;
    }
    return PyBool_FromLong(result);
}

void raiseWrapFailure(const char* className, const char* reason) {
    PyErr_Format(PyExc_SystemError, "%s: %s", className, reason);
}

}  // namespace Oktra::Python
