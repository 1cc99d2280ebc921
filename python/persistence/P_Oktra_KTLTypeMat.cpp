/*
 * Exposes the type mat<element, columns, rows> to Python. The element is wrapped as a type object,
 * the two dimensions are encoded as ints, and a repr is set.
 */
#include "P_Oktra_KTLTypeMat.h"

#include "Oktra_KTLType.h"
#include "Oktra_KTLTypeReference.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeMat& get(PyObject* self) {
    return P_Oktra_KTLTypeMat::get(self);
}

PyObject* elementType(PyObject* self) {
    return wrapKTLType(get(self).elementType);
}
// Columns come before rows, as in the KTL notation: mat<E, 3, 4> has 3 columns and 4 rows, the
// reverse of the usual rows by columns order.
PyObject* columns(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(get(self).columns);
}
PyObject* rows(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(get(self).rows);
}

const auto methods = methodTable(method<elementType, "element_type($self)\n--\n\nReturn the type of element.">(),
                                 method<columns, "columns($self)\n--\n\nReturn the number of columns.">(),
                                 method<rows, "rows($self)\n--\n\nReturn the number of rows.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeMat>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeMat::spec = {
    "pyoktra.KTLTypeMat",
    "A class used to represent the type mat<element_type, columns, rows>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeMat(PyObject* module) {
    return P_Oktra_KTLTypeMat::registerType(module);
}

}  // namespace Oktra::Python
