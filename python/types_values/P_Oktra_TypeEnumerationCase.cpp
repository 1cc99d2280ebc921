/*
 * Presents a single enumeration case to Python as a small read-only object with a name and a
 * documentation text. It also supplies the list encoder that both the enumeration and its
 * descriptor use, so their cases() results are built the same way. The class is no type class, so
 * it takes none of the shared type methods and has its own text form.
 */
#include "P_Oktra_TypeEnumerationCase.h"

#include "Oktra_TypeEnumerationCase.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"

namespace Oktra::Python {

namespace {

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(P_Oktra_TypeEnumerationCase::get(self).name());
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(P_Oktra_TypeEnumerationCase::get(self).documentation());
}
// The leading dot marks the text as a case: one named red prints as .red, while name() gives plain
// red.
PyObject* repr(PyObject* self) {
    return P_OktraEncoder::encodeString("." + P_Oktra_TypeEnumerationCase::get(self).name());
}

const auto methods = methodTable(method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());
const auto slots = slotTable(slot<Py_tp_repr, repr>());

}  // namespace

const ClassSpec P_Oktra_TypeEnumerationCase::spec = {
    "pyoktra.TypeEnumerationCase",
    "A class used to represent a case for an enum type.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

PyObject* encodeEnumerationCases(const std::vector<std::shared_ptr<const TypeEnumerationCase>>& cases) {
    return wrapList(cases,
                    [](const auto& enumerationCase) { return P_Oktra_TypeEnumerationCase::wrap(enumerationCase); });
}

bool registerTypeEnumerationCase(PyObject* module) {
    return P_Oktra_TypeEnumerationCase::registerType(module);
}

}  // namespace Oktra::Python
