/*
 * Lets Python read a club type and test concepts against it. An accessor takes the runtime club
 * out of the Python object, asks it, and encodes the answer as a Python value. The tables join
 * these accessors to those shared by type classes, and the spec keeps bare pointers into both
 * tables, so they need static storage.
 */
#include "P_Oktra_TypeClub.h"

#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_TypeConcept.h"

namespace Oktra::Python {

namespace {

using P_OktraEncoder::encodeString;

using Common = TypeMethodsOf<P_Oktra_TypeClub>;

PyObject* typeName(PyObject* self) {
    return TypeMethods::typeName(P_Oktra_TypeClub::get(self).typeName());
}
PyObject* documentation(PyObject* self) {
    return encodeString(P_Oktra_TypeClub::get(self).documentation());
}
PyObject* members(PyObject* self) {
    return P_OktraEncoder::encodeTypeConcepts(P_Oktra_TypeClub::get(self).members());
}
PyObject* isMember(PyObject* self, Instance<P_Oktra_TypeConcept> typeConcept) {
    return PyBool_FromLong(P_Oktra_TypeClub::get(self).isMember(typeConcept.get()));
}

// type_name is bound here and not with the shared four because it reads typeName() from the club
// itself, while the shared ones work through the base Type.
const auto methods =
    methodTable(Common::methods(), method<typeName, TypeMethods::typeNameDoc>(),
                method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                method<members, "members($self)\n--\n\nReturn the list of member concepts.">(),
                method<isMember, "is_member($self, type_concept)\n--\n\nReturn True if type_concept is a member.">(),
                Common::castMethod<"cast(type)\n--\n\nReturn a club or raise.">());
const auto slots = slotTable(Common::slots());

}  // namespace

const ClassSpec P_Oktra_TypeClub::spec = {
    "pyoktra.TypeClub",
    "A class used to represent a club type.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerTypeClub(PyObject* module) {
    return P_Oktra_TypeClub::registerType(module);
}

}  // namespace Oktra::Python
