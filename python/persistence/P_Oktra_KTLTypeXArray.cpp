/*
 * Gives Python read access to an xarray type: one method hands out the element type as a wrapped
 * type object, and repr comes from the helper that is instantiated for this class.
 */
#include "P_Oktra_KTLTypeXArray.h"

#include "Oktra_KTLType.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeXArray& get(PyObject* self) {
    return P_Oktra_KTLTypeXArray::get(self);
}

PyObject* elementType(PyObject* self) {
    return wrapKTLType(get(self).elementType);
}

// CPython takes the text before the "--" line as the signature for inspect and help, so the break
// and the blank line must stay.
const auto methods = methodTable(method<elementType, "element_type($self)\n--\n\nReturn type of element.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeXArray>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeXArray::spec = {
    "pyoktra.KTLTypeXArray",
    "A class used to represent the type xarray<element_type>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeXArray(PyObject* module) {
    return P_Oktra_KTLTypeXArray::registerType(module);
}

}  // namespace Oktra::Python
