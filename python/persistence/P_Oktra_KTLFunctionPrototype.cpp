/*
 * Exposes a function prototype to Python: its name, its return type and a list of (name, type)
 * pairs. The pairs are built here by wrapParameter, which wrapKTLList is given as the converter
 * for a parameter.
 */
#include "P_Oktra_KTLFunctionPrototype.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLFunctionPrototype& get(PyObject* self) {
    return P_Oktra_KTLFunctionPrototype::get(self);
}

// (name, type) of one parameter.
PyObject* wrapParameter(const KTLFunctionPrototype::Parameter& parameter) {
    OwnedObject name(P_OktraEncoder::encodeString(parameter.first));
    // Null is how CPython signals a raised exception, so it is handed on at once and the type is
    // not wrapped.
    if (!name) return nullptr;
    OwnedObject type(wrapKTLType(parameter.second));
    if (!type) return nullptr;
    // PyTuple_Pack takes its own references to the items, so they are passed with get() and the
    // two OwnedObjects keep theirs. The first argument must match the number of items.
    return PyTuple_Pack(2, name.get(), type.get());
}

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).name);
}
PyObject* parameters(PyObject* self) {
    return wrapKTLList(get(self).parameters, wrapParameter);
}
PyObject* returnType(PyObject* self) {
    return wrapKTLType(get(self).returnType);
}

const auto methods =
    methodTable(method<name, "name($self)\n--\n\nReturn the name.">(),
                method<parameters, "parameters($self)\n--\n\nReturn the list of parameters.">(),
                method<returnType, "return_type($self)\n--\n\nReturn the type of the returned value.">());

}  // namespace

const ClassSpec P_Oktra_KTLFunctionPrototype::spec = {
    "pyoktra.KTLFunctionPrototype",
    "A class used to represent the definition of a function prototype.\n\nNote: Not directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerKTLFunctionPrototype(PyObject* module) {
    return P_Oktra_KTLFunctionPrototype::registerType(module);
}

}  // namespace Oktra::Python
