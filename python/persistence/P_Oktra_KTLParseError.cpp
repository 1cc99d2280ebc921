/*
 * Exposes one parse error to Python, with its place and its text, plus a repr. The values are read
 * through the accessors of KTLParseError and turned into Python strings and ints; such objects are
 * handed out by the errors method of KTLParseReport.
 */
#include "P_Oktra_KTLParseError.h"

#include "Oktra_KTLParseError.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLParseError& get(PyObject* self) {
    return P_Oktra_KTLParseError::get(self);
}

PyObject* source(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).source());
}
// Line and position are encoded as the error holds them. No offset is added here, so any change of
// the counting base belongs in KTLParseError.
PyObject* line(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(get(self).line());
}
PyObject* pos(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(get(self).pos());
}
PyObject* message(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).message());
}

const auto methods = methodTable(method<source, "source($self)\n--\n\nReturn the source.">(),
                                 method<line, "line($self)\n--\n\nReturn the line number.">(),
                                 method<pos, "pos($self)\n--\n\nReturn the position in the line.">(),
                                 method<message, "message($self)\n--\n\nReturn the message.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLParseError>>());

}  // namespace

const ClassSpec P_Oktra_KTLParseError::spec = {
    "pyoktra.KTLParseError",
    "A class used to represent a parse error.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLParseError(PyObject* module) {
    return P_Oktra_KTLParseError::registerType(module);
}

}  // namespace Oktra::Python
