/*
 * Lets Python build up the cases of an enumeration step by step. A script constructs a descriptor
 * with a name, adds cases to it, and may read its state back at any point. The wrapper shares a
 * non-const runtime object, so an added case is seen through other holders of the same descriptor.
 * Optional documentation is turned into a plain string at this boundary, in the constructor and in
 * add_case alike.
 */
#include "P_Oktra_TypeEnumerationDescriptor.h"

#include "Oktra_TypeEnumerationDescriptor.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_TypeEnumerationCase.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_TypeEnumerationDescriptor;

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).name());
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).documentation());
}
PyObject* cases(PyObject* self) {
    return encodeEnumerationCases(Self::get(self).cases());
}
// Documentation left out is stored as an empty string, so reading it back cannot tell it from an
// explicitly empty text. The held descriptor is changed in place and nothing is returned, so calls
// cannot be chained.
PyObject* addCase(PyObject* self, std::string caseName, OptionalText caseDocumentation) {
    Self::get(self).addCase(caseName, caseDocumentation.value_or(std::string()));
    Py_RETURN_NONE;
}
PyObject* description(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).description());
}

const auto methods = methodTable(method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                                 method<cases, "cases($self)\n--\n\nReturn the list of cases.">(),
                                 method<addCase, "add_case($self, name, documentation=None)\n--\n\nAdd a case.">(),
                                 method<description, "description($self)\n--\n\nReturn the description.">());
// The same function serves description() and repr(), so the two texts stay equal.
const auto slots = slotTable(slot<Py_tp_repr, description>());

constexpr MethodText classDoc =
    "TypeEnumerationDescriptor(name, *, documentation=None)\n--\n\nA class used to describe the cases of an enum.";

}  // namespace

const ClassSpec P_Oktra_TypeEnumerationDescriptor::spec = {
    "pyoktra.TypeEnumerationDescriptor",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// The template types follow the order of the parameters in classDoc: the name first, then the
// documentation, which the star in the signature makes keyword-only. Changing one without the
// other would pair values with the wrong parameter.
PyObject* P_Oktra_TypeEnumerationDescriptor::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, std::string, OptionalText>(
        args, kwargs, [](std::string descriptorName, OptionalText descriptorDocumentation) {
            return wrap(TypeEnumerationDescriptor::make(std::move(descriptorName),
                                                        descriptorDocumentation.value_or(std::string())));
        });
}

bool registerTypeEnumerationDescriptor(PyObject* module) {
    return P_Oktra_TypeEnumerationDescriptor::registerType(module);
}

}  // namespace Oktra::Python
