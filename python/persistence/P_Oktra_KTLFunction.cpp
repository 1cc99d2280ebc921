/*
 * Exposes a function of a pool to Python: its prototype as a KTLFunctionPrototype object and its
 * documentation as a string. Both are read from the const KTLFunction that self holds.
 */
#include "P_Oktra_KTLFunction.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLFunctionPrototype.h"

namespace Oktra::Python {

namespace {

const KTLFunction& get(PyObject* self) {
    return P_Oktra_KTLFunction::get(self);
}

// The prototype goes through the wrapper for optional values, so what Python gets when it is
// absent is decided there.
PyObject* prototype(PyObject* self) {
    return wrapKTLOptional<P_Oktra_KTLFunctionPrototype>(get(self).prototype);
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).documentation);
}

const auto methods = methodTable(method<prototype, "prototype($self)\n--\n\nReturn the prototype.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());

}  // namespace

const ClassSpec P_Oktra_KTLFunction::spec = {
    "pyoktra.KTLFunction",
    "A class used to represent the definition of a function.\n\nNote: Not directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerKTLFunction(PyObject* module) {
    return P_Oktra_KTLFunction::registerType(module);
}

}  // namespace Oktra::Python
