/*
 * Gives Python read access to a native function prototype: its text form, its return type and its
 * parameters. The accessors read the shared const prototype behind `self` and build new Python
 * objects from it, so changing a returned list does not change the prototype.
 */
#include "P_Oktra_FunctionPrototype.h"

#include "Oktra_FunctionPrototype.h"
#include "Oktra_Type.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_OktraWrapping.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_FunctionPrototype;

PyObject* repr(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).representation());
}
PyObject* returnType(PyObject* self) {
    return wrapType(Self::get(self).returnType());
}
PyObject* parameters(PyObject* self) {
    // Each parameter becomes a `(name, type)` tuple. A null from the lambda means a Python error
    // is already set, so the list must not be finished after one.
    return wrapList(Self::get(self).parameters(), [](const FunctionPrototype::Parameter& parameter) -> PyObject* {
        OwnedObject name(P_OktraEncoder::encodeString(parameter.name));
        if (!name) return nullptr;
        OwnedObject type(wrapType(parameter.type));
        if (!type) return nullptr;
        // PyTuple_Pack takes its own references to both items, so the two OwnedObject holders
        // still drop theirs on return and nothing leaks.
        return PyTuple_Pack(2, name.get(), type.get());
    });
}

const auto methods =
    methodTable(method<returnType, "return_type($self)\n--\n\nReturn the type of the returned value.">(),
                method<parameters, "parameters($self)\n--\n\nReturn the list of parameters.">());
const auto slots = slotTable(slot<Py_tp_repr, repr>());

}  // namespace

const ClassSpec P_Oktra_FunctionPrototype::spec = {
    "pyoktra.FunctionPrototype",
    "A class used to represent the prototype of a function.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerFunctionPrototype(PyObject* module) {
    return P_Oktra_FunctionPrototype::registerType(module);
}

}  // namespace Oktra::Python
