/*
 * Exposes a structure type to Python: its name and documentation, its fields, and the lookup of
 * one field by name. The accessors fetch the runtime type from the Python object and encode or
 * wrap what it returns, fields being wrapped as P_Oktra_TypeStructureField. No constructor is
 * defined for the class, in line with its documentation.
 */
#include "P_Oktra_TypeStructure.h"

#include "Oktra_TypeStructure.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_TypeStructureField.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_TypeStructure;
using Common = TypeMethodsOf<Self>;

PyObject* typeName(PyObject* self) {
    return TypeMethods::typeName(Self::get(self).typeName());
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).documentation());
}
PyObject* fields(PyObject* self) {
    return encodeStructureFields(Self::get(self).fields());
}
// An unknown name is an ordinary result here and gives None; check is the variant for a name that
// must exist.
PyObject* query(PyObject* self, std::string fieldName) {
    auto found = Self::get(self).query(fieldName);
    // The runtime reports a missing field as a null pointer, which has to be turned into None
    // before wrap is reached.
    if (found == nullptr) Py_RETURN_NONE;
    return P_Oktra_TypeStructureField::wrap(std::move(found));
}
// There is no null test as in query, because the runtime call itself is expected to raise for an
// unknown name.
PyObject* check(PyObject* self, std::string fieldName) {
    return P_Oktra_TypeStructureField::wrap(Self::get(self).check(fieldName));
}
PyObject* isCompact(PyObject* self) {
    return PyBool_FromLong(Self::get(self).isCompact());
}

const auto methods =
    methodTable(Common::methods(), method<typeName, TypeMethods::typeNameDoc>(),
                method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                method<fields, "fields($self)\n--\n\nReturn the list of fields.">(),
                method<query, "query($self, field_name)\n--\n\nReturn the field or None.">(),
                method<check, "check($self, field_name)\n--\n\nReturn the field or raise.">(),
                method<isCompact, "is_compact($self)\n--\n\nReturn True if every field is a bool or a number.">(),
                Common::castMethod<"cast(type)\n--\n\nReturn a struct or raise.">());
const auto slots = slotTable(Common::slots());

}  // namespace

const ClassSpec P_Oktra_TypeStructure::spec = {
    "pyoktra.TypeStructure",
    "A class used to represent a struct type.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerTypeStructure(PyObject* module) {
    return P_Oktra_TypeStructure::registerType(module);
}

}  // namespace Oktra::Python
