/*
 * Gives Python read access to one part of a builder's assembled text: its source and where it
 * starts and ends. The accessors reach the runtime part through get() and encode one value each as
 * a Python object, while repr() takes the part's own text form. The spec ties both tables to the
 * type that the registration function registers.
 */
#include "P_Oktra_KTLBuilderPart.h"

#include "Oktra_KTLBuilderPart.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLBuilderPart& get(PyObject* self) {
    return P_Oktra_KTLBuilderPart::get(self);
}

PyObject* source(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).source());
}
// Both line numbers go out as the runtime part holds them, as unsigned 64-bit values with no
// offset applied here.
PyObject* lineStart(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(get(self).lineStart());
}
PyObject* lineEnd(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(get(self).lineEnd());
}

const auto methods = methodTable(method<source, "source($self)\n--\n\nReturn the source.">(),
                                 method<lineStart, "line_start($self)\n--\n\nReturn the line start.">(),
                                 method<lineEnd, "line_end($self)\n--\n\nReturn the line end.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLBuilderPart>>());

}  // namespace

const ClassSpec P_Oktra_KTLBuilderPart::spec = {
    "pyoktra.KTLBuilderPart",
    "A class used to represent a part of the assembled definitions.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLBuilderPart(PyObject* module) {
    return P_Oktra_KTLBuilderPart::registerType(module);
}

}  // namespace Oktra::Python
