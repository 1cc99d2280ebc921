/*
 * Exposes the type key<element> to Python, with a getter for the element type and a repr.
 */
#include "P_Oktra_KTLTypeKey.h"

#include "Oktra_KTLType.h"
#include "Oktra_KTLTypeReference.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeKey& get(PyObject* self) {
    return P_Oktra_KTLTypeKey::get(self);
}

// The element is handed out as a type object through wrapKTLType; the concept or club it names is
// not looked up here.
PyObject* elementType(PyObject* self) {
    return wrapKTLType(get(self).elementType);
}

const auto methods = methodTable(method<elementType, "element_type($self)\n--\n\nReturn type the element.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeKey>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeKey::spec = {
    "pyoktra.KTLTypeKey",
    "A class used to represent the type key<element_type>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeKey(PyObject* module) {
    return P_Oktra_KTLTypeKey::registerType(module);
}

}  // namespace Oktra::Python
