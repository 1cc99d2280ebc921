#pragma once
// The functions of a pool seen from Python, by attribute, by subscript, by len() and dir():
// shared by the view classes of the function pools and of the attachment function pools, local
// or remote. `Self` holds the pool (Self::get); `WrapFunction` makes the object of one function,
// given the function or the view and the function.

#include <Python.h>

#include <array>
#include <string>
#include <type_traits>

#include "P_OktraEncoder.h"
#include "P_OktraNameArgument.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

template <class Self, auto WrapFunction>
struct PoolViewOf {
    template <class Function>
    static PyObject* wrap(PyObject* self, const Function& function) {
        if constexpr (std::is_invocable_v<decltype(WrapFunction), PyObject*, const Function&>)
            return WrapFunction(self, function);
        else
            return WrapFunction(function);
    }

    static Py_ssize_t length(PyObject* self) { return static_cast<Py_ssize_t>(Self::get(self).functions().size()); }

    // A function hides a method of the same name; any other name is looked up as usual.
    static PyObject* getAttribute(PyObject* self, PyObject* name) {
        if (auto function = Self::get(self).query(nameArgument(name, "attrib"))) return wrap(self, function);
        return PyObject_GenericGetAttr(self, name);
    }

    static PyObject* subscript(PyObject* self, PyObject* name) {
        const std::string text = nameArgument(name, "key");
        auto function = Self::get(self).query(text);
        if (function == nullptr) {
            PyErr_Format(PyExc_ValueError, "'%s' is not a registered function", text.c_str());
            return nullptr;
        }
        return wrap(self, function);
    }

    // The function names, sorted: dir() lists nothing else.
    static PyObject* dir(PyObject* self) {
        OwnedObject list(PyList_New(0));
        if (!list) return nullptr;
        for (const auto& function : Self::get(self).functions()) {
            OwnedObject name(P_OktraEncoder::encodeString(function->prototype()->name()));
            if (!name || PyList_Append(list.get(), name.get()) != 0) return nullptr;
        }
        if (PyList_Sort(list.get()) != 0) return nullptr;
        return list.release();
    }

    static PyMethodDef dirMethod() {
        return method<dir, "__dir__($self)\n--\n\nReturn the list of function's names.">();
    }
    static std::array<PyType_Slot, 3> slots() {
        return {slot<Py_mp_length, length>(), slot<Py_mp_subscript, subscript>(), slot<Py_tp_getattro, getAttribute>()};
    }
};

}  // namespace Oktra::Python
