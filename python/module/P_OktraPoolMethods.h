#pragma once
// The methods of the pool classes (pyoktra.FunctionPool, pyoktra.AttachmentFunctionPool): the
// pool's uuid, name and documentation, one function by name, and the view of all of them.
// `Self` holds the pool (Self::get, Self::shared); `WrapFunction` makes the object of one
// function; `Functions` is the class of the view.

#include <Python.h>

#include <string>

#include "P_OktraEncoder.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

template <class Self, auto WrapFunction, class Functions>
struct PoolMethodsOf {
    static PyObject* uuid(PyObject* self) { return P_OktraEncoder::encodeUUId(Self::get(self).uuid()); }
    static PyObject* name(PyObject* self) { return P_OktraEncoder::encodeString(Self::get(self).name()); }
    static PyObject* documentation(PyObject* self) {
        return P_OktraEncoder::encodeString(Self::get(self).documentation());
    }
    static PyObject* query(PyObject* self, std::string functionName) {
        const auto function = Self::get(self).query(functionName);
        if (function == nullptr) Py_RETURN_NONE;
        return WrapFunction(function);
    }
    static PyObject* check(PyObject* self, std::string functionName) {
        return WrapFunction(Self::get(self).check(functionName));
    }
    static PyObject* funcs(PyObject* self, void*) {
        return guard([&] { return Functions::wrap(Self::shared(self)); });
    }

    static auto methods() {
        return methodTable(method<uuid, "uuid($self)\n--\n\nReturn the uuid.">(),
                           method<name, "name($self)\n--\n\nReturn the name.">(),
                           method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                           method<query, "query($self, func_name)\n--\n\nReturn the function or None.">(),
                           method<check, "check($self, func_name)\n--\n\nReturn the function or raise.">());
    }

    static inline PyGetSetDef getters[] = {
        {"funcs", &funcs, nullptr, "all functions.", nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
};

}  // namespace Oktra::Python
