/*
 * Exposes a function pool to Python. The uuid, name and documentation are encoded as plain values,
 * while the functions are wrapped as KTLFunction objects, from which a caller goes on to the
 * prototype and its parameters.
 */
#include "P_Oktra_KTLFunctionPool.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLFunction.h"

namespace Oktra::Python {

namespace {

const KTLFunctionPool& get(PyObject* self) {
    // The class name in the call matters: a bare get(self) here would find this function again and
    // recurse without end.
    return P_Oktra_KTLFunctionPool::get(self);
}

PyObject* uuid(PyObject* self) {
    return P_OktraEncoder::encodeUUId(get(self).uuid);
}
PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).name);
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).documentation);
}
PyObject* functions(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLFunction>(get(self).functions);
}

const auto methods = methodTable(method<uuid, "uuid($self)\n--\n\nReturn the uuid.">(),
                                 method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                                 method<functions, "functions($self)\n--\n\nReturn the list of functions.">());

}  // namespace

// The null slot table means that this spec supplies no repr for the class.
const ClassSpec P_Oktra_KTLFunctionPool::spec = {
    "pyoktra.KTLFunctionPool",
    "A class used to represent the definition of a function pool.\n\nNote: Not directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerKTLFunctionPool(PyObject* module) {
    return P_Oktra_KTLFunctionPool::registerType(module);
}

}  // namespace Oktra::Python
