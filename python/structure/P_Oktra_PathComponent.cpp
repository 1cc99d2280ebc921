/*
 * Shows one path component to Python: its kind as a name, its value as a copy and the runtime's
 * own text as its repr. The functions read the shared component and change nothing;
 * PathConst.components() hands out such objects.
 */
#include "P_Oktra_PathComponent.h"

#include "Oktra_PathComponent.h"
#include "Oktra_Value.h"
#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

// The kind names in the order of PathComponentKind.
constexpr const char* kindNames[pathComponentKindCount] = {"Unwrap", "Index", "Key",    "Position",
                                                           "Field",  "Entry", "Element"};

PyObject* type(PyObject* self) {
    const int32_t kind = P_Oktra_PathComponent::get(self).kind();
    return PyUnicode_FromString(kind >= 0 && kind < pathComponentKindCount ? kindNames[kind] : "???");
}

// A copy: the component never changes, whatever the caller does with the result.
PyObject* value(PyObject* self, bool encoded) {
    const auto& held = P_Oktra_PathComponent::get(self).value();
    // A component may hold no value. This test comes before the copy, so Value::copy gets no null
    // here.
    if (held == nullptr) Py_RETURN_NONE;
    return encodeOrWrap(Value::copy(held), encoded);
}

PyObject* repr(PyObject* self) {
    return P_OktraEncoder::encodeString(P_Oktra_PathComponent::get(self).representation());
}

const auto methods = methodTable(method<type, "type($self)\n--\n\nReturn the type.">(),
                                 method<value, "value($self, *, encoded=True)\n--\n\nReturn the value or None.",
                                        "value($self, encoded=True)\n--\n\n">());
const auto slots = slotTable(slot<Py_tp_repr, repr>());

}  // namespace

const ClassSpec P_Oktra_PathComponent::spec = {
    "pyoktra.PathComponent",
    "A class used to represent a component of a Path.\n\nNote: Not directly instantiable.\n",
    methods.data(),
    slots.data(),
};

bool registerPathComponent(PyObject* module) {
    return P_Oktra_PathComponent::registerType(module);
}

}  // namespace Oktra::Python
