/*
 * Exposes the type vector<element> to Python, with a getter for the element type and a repr.
 */
#include "P_Oktra_KTLTypeVector.h"

#include "Oktra_KTLType.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeVector& get(PyObject* self) {
    return P_Oktra_KTLTypeVector::get(self);
}

PyObject* elementType(PyObject* self) {
    return wrapKTLType(get(self).elementType);
}

const auto methods = methodTable(method<elementType, "element_type($self)\n--\n\nReturn type of element.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeVector>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeVector::spec = {
    "pyoktra.KTLTypeVector",
    "A class used to represent the type vector<element_type>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

// The result of registerType is passed on unchanged, so a false has to be handled by the caller
// that sets up the module.
bool registerKTLTypeVector(PyObject* module) {
    return P_Oktra_KTLTypeVector::registerType(module);
}

}  // namespace Oktra::Python
