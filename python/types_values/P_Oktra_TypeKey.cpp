/*
 * Represents the key type to Python and tells which kind of element it refers to. Construction and
 * element_type come from the shared template, so the code here adds just the three questions about
 * the element. They let a script branch on the kind of key without fetching and casting the
 * element type first.
 */
#include "P_Oktra_TypeKey.h"

#include "Oktra_TypeKey.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeKey>;

PyObject* isConcept(PyObject* self) {
    return PyBool_FromLong(P_Oktra_TypeKey::get(self).isConcept());
}
PyObject* isClub(PyObject* self) {
    return PyBool_FromLong(P_Oktra_TypeKey::get(self).isClub());
}
PyObject* isAnyConcept(PyObject* self) {
    return PyBool_FromLong(P_Oktra_TypeKey::get(self).isAnyConcept());
}

const auto methods =
    methodTable(Common::methods(), Common::elementTypeMethod(),
                method<isConcept, "is_concept($self)\n--\n\nReturn True if element_type is a concept.">(),
                method<isClub, "is_club($self)\n--\n\nReturn True if element_type is a club.">(),
                method<isAnyConcept, "is_any_concept($self)\n--\n\nReturn True if element_type is any_concept.">(),
                Common::castMethod<"cast(type)\n--\n\nReturn the type key<element_type> or raise.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "TypeKey(element_type)\n--\n\nA class used to represent a key<element_type> type where element_type\nis a "
    "concept, club or any_concept.";

}  // namespace

const ClassSpec P_Oktra_TypeKey::spec = {
    "pyoktra.TypeKey",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// The shared helper parses the single argument, converts it to a runtime type, passes it to
// TypeKey::make and wraps the result. An argument that is no type object raises before make is
// called.
PyObject* P_Oktra_TypeKey::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType<classDoc>(args, kwargs);
}

bool registerTypeKey(PyObject* module) {
    return P_Oktra_TypeKey::registerType(module);
}

}  // namespace Oktra::Python
