/*
 * Lets Python code collect the fields of a structure one by one. The constructor makes a
 * descriptor from a name and optional documentation, add_field changes that descriptor in place,
 * and the accessors read its state at the time of the call. Listed fields are wrapped by the same
 * function that serves finished structures.
 */
#include "P_Oktra_TypeStructureDescriptor.h"

#include "Oktra_Type.h"
#include "Oktra_TypeStructureDescriptor.h"
#include "Oktra_Value.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_TypeStructureField.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_TypeStructureDescriptor;

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).name());
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).documentation());
}
// A value object gives the type and the default; any other object must be a type object.
// Plain Python data is never decoded here.
PyObject* addField(PyObject* self, std::string fieldName, PyObject* typeOrValue, OptionalText fieldDocumentation) {
    // The reference is not const: the call changes the descriptor held by the Python object, so a
    // later fields() or description() takes the new field into account.
    TypeStructureDescriptor& descriptor = Self::get(self);
    std::string text = fieldDocumentation.value_or(std::string());
    // The value test comes first because its null result only means "not a value object" and leads
    // on to the type branch, where the checked conversion does the refusing. An int32 value object
    // takes the first branch, Type.INT32 the second.
    if (auto value = valueFromObject(typeOrValue)) {
        descriptor.addFieldWithValue(fieldName, value, std::move(text));
    } else {
        descriptor.addField(fieldName, typeFromObjectChecked(typeOrValue), std::move(text));
    }
    Py_RETURN_NONE;
}
PyObject* fields(PyObject* self) {
    return encodeStructureFields(Self::get(self).fields());
}
PyObject* description(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).description());
}

const auto methods = methodTable(
    method<name, "name($self)\n--\n\nReturn the name.">(),
    method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
    method<addField, "add_field($self, field_name, type_or_value, documentation=None)\n--\n\nAdd a field.">(),
    method<fields, "fields($self)\n--\n\nReturn the list of fields.">(),
    method<description, "description($self)\n--\n\nReturn the description.">());
// repr() gives the same text as description(), since the slot uses the same function.
const auto slots = slotTable(slot<Py_tp_repr, description>());

constexpr MethodText classDoc =
    "TypeStructureDescriptor(name, *, documentation=None)\n--\n\nA class used to describe the fields of a struct.";

}  // namespace

const ClassSpec P_Oktra_TypeStructureDescriptor::spec = {
    "pyoktra.TypeStructureDescriptor",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_TypeStructureDescriptor::construct(PyObject* args, PyObject* kwargs) {
    // The lambda receives the converted arguments in the order of the signature; documentation
    // that was not given is replaced by a default string before the descriptor is made.
    return parseConstructorArguments<classDoc, std::string, OptionalText>(
        args, kwargs, [](std::string descriptorName, OptionalText descriptorDocumentation) {
            return wrap(TypeStructureDescriptor::make(std::move(descriptorName),
                                                      descriptorDocumentation.value_or(std::string())));
        });
}

bool registerTypeStructureDescriptor(PyObject* module) {
    return P_Oktra_TypeStructureDescriptor::registerType(module);
}

}  // namespace Oktra::Python
