/*
 * Lets Python walk and query a concept type. Accessors unwrap the runtime concept, call it and
 * encode the result; a parent comes back as a type object of its own, so a caller can climb the
 * chain by repeated calls. The shared type methods and slots are merged in through the two tables
 * that the spec points to.
 */
#include "P_Oktra_TypeConcept.h"

#include "Oktra_TypeConcept.h"
#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

using P_OktraEncoder::encodeString;

using Common = TypeMethodsOf<P_Oktra_TypeConcept>;

PyObject* typeName(PyObject* self) {
    return TypeMethods::typeName(P_Oktra_TypeConcept::get(self).typeName());
}
PyObject* documentation(PyObject* self) {
    return encodeString(P_Oktra_TypeConcept::get(self).documentation());
}
// A concept without a parent ends the climb with None, so callers must test the result before
// calling on it.
PyObject* parent(PyObject* self) {
    return wrapTypeOrNone(P_Oktra_TypeConcept::get(self).parent());
}
// The direction matters: self is the descendant and the argument the possible ancestor. If B has
// parent A, B.is_member(A) is True and A.is_member(B) is False.
PyObject* isMember(PyObject* self, Instance<P_Oktra_TypeConcept> typeConcept) {
    return PyBool_FromLong(P_Oktra_TypeConcept::get(self).isMember(typeConcept.get()));
}

const auto methods =
    methodTable(Common::methods(), method<typeName, TypeMethods::typeNameDoc>(),
                method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                method<parent, "parent($self)\n--\n\nReturn the parent concept or None.">(),
                method<isMember,
                       "is_member($self, type_concept)\n--\n\nReturn True if type_concept is the concept or one of its "
                       "ancestors.">(),
                Common::castMethod<"cast(type)\n--\n\nReturn a concept or raise.">());
const auto slots = slotTable(Common::slots());

}  // namespace

const ClassSpec P_Oktra_TypeConcept::spec = {
    "pyoktra.TypeConcept",
    "A class used to represent a concept type.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerTypeConcept(PyObject* module) {
    return P_Oktra_TypeConcept::registerType(module);
}

}  // namespace Oktra::Python
