/*
 * Exposes the type tuple<T0, ...> to Python, with a getter for its list of types and a repr.
 */
#include "P_Oktra_KTLTypeTuple.h"

#include "Oktra_KTLType.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeTuple& get(PyObject* self) {
    return P_Oktra_KTLTypeTuple::get(self);
}

// wrapKTLType is passed as the converter for one entry, so tuple<T0, T1> gives a list of two
// wrapped types.
PyObject* types(PyObject* self) {
    return wrapKTLList(get(self).types, wrapKTLType);
}

const auto methods = methodTable(method<types, "types($self)\n--\n\nReturn the list of types.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeTuple>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeTuple::spec = {
    "pyoktra.KTLTypeTuple",
    "A class used to represent the type tuple<T0, ...>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeTuple(PyObject* module) {
    return P_Oktra_KTLTypeTuple::registerType(module);
}

}  // namespace Oktra::Python
