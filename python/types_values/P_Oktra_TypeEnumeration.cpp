/*
 * Gives Python access to an enumeration type and its cases. Cases are handed out as wrapper
 * objects that share the runtime's case objects, either as a whole list or one at a time by name.
 * Lookup by name comes in two forms that differ in how a missing name is reported. The rest is the
 * shared type behaviour, merged in through the tables.
 */
#include "P_Oktra_TypeEnumeration.h"

#include "Oktra_TypeEnumeration.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_TypeEnumerationCase.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_TypeEnumeration;
using Common = TypeMethodsOf<Self>;

PyObject* typeName(PyObject* self) {
    return TypeMethods::typeName(Self::get(self).typeName());
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).documentation());
}
PyObject* cases(PyObject* self) {
    return encodeEnumerationCases(Self::get(self).cases());
}
// A missing name is an ordinary answer here: the runtime returns a null pointer, which must be
// turned into None before wrap is reached. A found case is moved into its wrapper, which then
// shares ownership with the enumeration.
PyObject* query(PyObject* self, std::string caseName) {
    auto found = Self::get(self).query(caseName);
    if (found == nullptr) Py_RETURN_NONE;
    return P_Oktra_TypeEnumerationCase::wrap(std::move(found));
}
// No null test is needed as in query, because an unknown name leaves check by an exception and
// wrap is not reached.
PyObject* check(PyObject* self, std::string caseName) {
    return P_Oktra_TypeEnumerationCase::wrap(Self::get(self).check("", caseName));
}

const auto methods = methodTable(Common::methods(), method<typeName, TypeMethods::typeNameDoc>(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                                 method<cases, "cases($self)\n--\n\nReturn the list of cases.">(),
                                 method<query, "query($self, name)\n--\n\nReturn the case or None.">(),
                                 method<check, "check($self, name)\n--\n\nReturn the case or raise.">(),
                                 Common::castMethod<"cast(type)\n--\n\nReturn an enum or raise.">());
const auto slots = slotTable(Common::slots());

}  // namespace

const ClassSpec P_Oktra_TypeEnumeration::spec = {
    "pyoktra.TypeEnumeration",
    "A class used to represent an enum type.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerTypeEnumeration(PyObject* module) {
    return P_Oktra_TypeEnumeration::registerType(module);
}

}  // namespace Oktra::Python
