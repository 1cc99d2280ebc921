/*
 * Exposes one case of an enumeration to Python through two getters and a repr. Both getters unwrap
 * self with get and encode a string field of the shared const object, which Python cannot change
 * through this class.
 */
#include "P_Oktra_KTLEnumerationCase.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLEnumerationCase& get(PyObject* self) {
    return P_Oktra_KTLEnumerationCase::get(self);
}

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).name);
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).documentation);
}

const auto methods = methodTable(method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());
// Filling Py_tp_repr makes repr() of a case go through ktlRepresentation instead of the default
// text with class and address.
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLEnumerationCase>>());

}  // namespace

const ClassSpec P_Oktra_KTLEnumerationCase::spec = {
    "pyoktra.KTLEnumerationCase",
    "A class used to represent the definition of a case for an enum.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLEnumerationCase(PyObject* module) {
    return P_Oktra_KTLEnumerationCase::registerType(module);
}

}  // namespace Oktra::Python
