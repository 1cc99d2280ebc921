/*
 * Exposes one field of a structure to Python. Name and documentation are encoded as strings, while
 * the type and the default value go through the shared converters wrapKTLType and wrapKTLLiteral,
 * which decide their Python form.
 */
#include "P_Oktra_KTLStructureField.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLStructureField& get(PyObject* self) {
    return P_Oktra_KTLStructureField::get(self);
}

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).name);
}
PyObject* type(PyObject* self) {
    return wrapKTLType(get(self).type);
}
// The default is passed on without a check for a missing one, so the result for a field with no
// default is up to wrapKTLLiteral.
PyObject* defaultValue(PyObject* self) {
    return wrapKTLLiteral(get(self).defaultValue);
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).documentation);
}

// The C++ and Python names differ for one entry: defaultValue is called as default_value, the
// spelling in its text.
const auto methods = methodTable(method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<type, "type($self)\n--\n\nReturn the type.">(),
                                 method<defaultValue, "default_value($self)\n--\n\nReturn the default value.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLStructureField>>());

}  // namespace

const ClassSpec P_Oktra_KTLStructureField::spec = {
    "pyoktra.KTLStructureField",
    "A class used to represent the definition of a field for a struct.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLStructureField(PyObject* module) {
    return P_Oktra_KTLStructureField::registerType(module);
}

}  // namespace Oktra::Python
