#include "P_Oktra_TypeKey.h"

#include "Oktra_TypeKey.h"
#include "Oktra_TypeVector.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeKey>;

PyObject* elementType(PyObject* self) {
    return wrapType(P_Oktra_TypeKey::get(self).elementType());
}
PyObject* isConcept(PyObject* self) {
    return PyBool_FromLong(P_Oktra_TypeKey::get(self).isConcept());
}
PyObject* isClub(PyObject* self) {
    return PyBool_FromLong(P_Oktra_TypeKey::get(self).isClub());
}
PyObject* isAnyConcept(PyObject* self) {
    return PyBool_FromLong(P_Oktra_TypeKey::get(self).isAnyConcept());
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::runtimeIdMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    method<elementType>("element_type", TypeMethods::elementTypeDoc),
    method<isConcept>("is_concept", "is_concept($self)\n--\n\nReturn True if element_type is a concept."),
    method<isClub>("is_club", "is_club($self)\n--\n\nReturn True if element_type is a club."),
    method<isAnyConcept>("is_any_concept", "is_any_concept($self)\n--\n\nReturn True if element_type is any_concept."),
    staticMethod<castType<P_Oktra_TypeKey, TypeKey>>("cast",
                                                     "cast(type)\n--\n\nReturn the type key<element_type> or raise."),
    methodsEnd,
};

const PyType_Slot slots[] = {Common::reprSlot(), Common::richCompareSlot(), {0, nullptr}};

}  // namespace

const ClassSpec P_Oktra_TypeKey::spec = {
    "pyoktra.TypeKey",
    "TypeKey(element_type)\n--\n\nA class used to represent a key<element_type> type where element_type\nis a concept, "
    "club or any_concept.",
    methods,
    slots,
};

PyObject* P_Oktra_TypeKey::construct(PyObject* args, PyObject* kwargs) {
    return wrap(TypeKey::make(TypeMethods::elementTypeArgument(args, kwargs)));
}

std::shared_ptr<const Type> P_Oktra_TypeKey::runtimeType(PyObject* self) {
    return shared(self);
}

}  // namespace Oktra::Python
