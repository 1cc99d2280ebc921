/*
 * Exposes the type set<element> to Python, with a getter for the element type and a repr.
 */
#include "P_Oktra_KTLTypeSet.h"

#include "Oktra_KTLType.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeSet& get(PyObject* self) {
    return P_Oktra_KTLTypeSet::get(self);
}

// For set<T> this wraps T with the same converter that the vector, optional and map classes use
// for their elements.
PyObject* elementType(PyObject* self) {
    return wrapKTLType(get(self).elementType);
}

const auto methods = methodTable(method<elementType, "element_type($self)\n--\n\nReturn the type of element.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeSet>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeSet::spec = {
    "pyoktra.KTLTypeSet",
    "A class used to represent the type set<element_type>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeSet(PyObject* module) {
    return P_Oktra_KTLTypeSet::registerType(module);
}

}  // namespace Oktra::Python
