/*
 * Exposes the type optional<element> to Python, with a getter for the element type and a repr.
 */
#include "P_Oktra_KTLTypeOptional.h"

#include "Oktra_KTLType.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeOptional& get(PyObject* self) {
    return P_Oktra_KTLTypeOptional::get(self);
}

// This describes a type and not a value: for optional<T> the getter wraps T, and nothing here
// tells whether a value is present.
PyObject* elementType(PyObject* self) {
    return wrapKTLType(get(self).elementType);
}

const auto methods = methodTable(method<elementType, "element_type($self)\n--\n\nReturn the type of the element.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeOptional>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeOptional::spec = {
    "pyoktra.KTLTypeOptional",
    "A class used to represent the type optional<element_type>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeOptional(PyObject* module) {
    return P_Oktra_KTLTypeOptional::registerType(module);
}

}  // namespace Oktra::Python
