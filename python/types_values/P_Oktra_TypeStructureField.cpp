/*
 * Exposes one field of a structure to Python and supplies the list wrapper that both the structure
 * class and the descriptor class use for their fields. A wrapper shares a const field, so the
 * accessors can only read it: the type is wrapped, texts are encoded, and the default is copied
 * before it goes out.
 */
#include "P_Oktra_TypeStructureField.h"

#include "Oktra_TypeStructureField.h"
#include "Oktra_Value.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_OktraWrapping.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_TypeStructureField;

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).name());
}
PyObject* type(PyObject* self) {
    return wrapType(Self::get(self).type());
}
// A fresh copy every time: the field's own default never leaves it.
PyObject* defaultValue(PyObject* self) {
    const auto& value = Self::get(self).defaultValue();
    // A field without a default holds a null pointer, so this test must stay ahead of the copy.
    if (value == nullptr) Py_RETURN_NONE;
    return encodeValue(Value::copy(value));
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).documentation());
}
PyObject* repr(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).representation());
}

const auto methods = methodTable(
    method<name, "name($self)\n--\n\nReturn the name.">(), method<type, "type($self)\n--\n\nReturn the type.">(),
    method<defaultValue, "default_value($self)\n--\n\nReturn the default value or None.">(),
    method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());
const auto slots = slotTable(slot<Py_tp_repr, repr>());

}  // namespace

const ClassSpec P_Oktra_TypeStructureField::spec = {
    "pyoktra.TypeStructureField",
    "A class used to represent a field for a struct.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

// Each wrapper takes a share of its field, so it stays usable after the structure or descriptor
// that listed it is gone.
PyObject* encodeStructureFields(const std::vector<std::shared_ptr<const TypeStructureField>>& fields) {
    return wrapList(fields, [](const auto& field) { return P_Oktra_TypeStructureField::wrap(field); });
}

bool registerTypeStructureField(PyObject* module) {
    return P_Oktra_TypeStructureField::registerType(module);
}

}  // namespace Oktra::Python
