/*
 * Exposes the type vec<element, size> to Python, with the element wrapped as a type object, the
 * size encoded as an int, and a repr.
 */
#include "P_Oktra_KTLTypeVec.h"

#include "Oktra_KTLType.h"
#include "Oktra_KTLTypeReference.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeVec& get(PyObject* self) {
    return P_Oktra_KTLTypeVec::get(self);
}

PyObject* elementType(PyObject* self) {
    return wrapKTLType(get(self).elementType);
}
// The size is the number written in the type, 3 for vec<E, 3>. KTLTypeVector has no such getter,
// as vector<E> carries no size.
PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(get(self).size);
}

const auto methods = methodTable(method<elementType, "element_type($self)\n--\n\nReturn the type of element.">(),
                                 method<size, "size($self)\n--\n\nReturn the size.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeVec>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeVec::spec = {
    "pyoktra.KTLTypeVec",
    "A class used to represent the type vec<element_type, size>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeVec(PyObject* module) {
    return P_Oktra_KTLTypeVec::registerType(module);
}

}  // namespace Oktra::Python
