/*
 * Exposes the type variant<T0, ...> to Python, with a getter for its list of types and a repr.
 */
#include "P_Oktra_KTLTypeVariant.h"

#include "Oktra_KTLType.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeVariant& get(PyObject* self) {
    return P_Oktra_KTLTypeVariant::get(self);
}

// The list holds the alternatives, so variant<T0, T1> yields both; which one a given value holds
// is not part of the type.
PyObject* types(PyObject* self) {
    return wrapKTLList(get(self).types, wrapKTLType);
}

const auto methods = methodTable(method<types, "types($self)\n--\n\nReturn the list of types.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeVariant>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeVariant::spec = {
    "pyoktra.KTLTypeVariant",
    "A class used to represent the type variant<T0, ...>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeVariant(PyObject* module) {
    return P_Oktra_KTLTypeVariant::registerType(module);
}

}  // namespace Oktra::Python
