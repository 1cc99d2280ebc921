#include "P_Oktra_TypeSet.h"

#include "Oktra_TypeSet.h"
#include "Oktra_TypeVector.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeSet>;

PyObject* elementType(PyObject* self) {
    return wrapType(P_Oktra_TypeSet::get(self).elementType());
}
PyObject* elementsType(PyObject* self) {
    return wrapType(P_Oktra_TypeSet::get(self).elementsType());
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::runtimeIdMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    method<elementType>("element_type", TypeMethods::elementTypeDoc),
    method<elementsType>("elements_type", TypeMethods::elementsTypeDoc),
    staticMethod<castType<P_Oktra_TypeSet, TypeSet>>("cast",
                                                     "cast(type)\n--\n\nReturn the type set<element_type> or raise."),
    methodsEnd,
};

const PyType_Slot slots[] = {Common::reprSlot(), Common::richCompareSlot(), {0, nullptr}};

}  // namespace

const ClassSpec P_Oktra_TypeSet::spec = {
    "pyoktra.TypeSet",
    "TypeSet(element_type)\n--\n\nA class used to represent a set<element_type> type.",
    methods,
    slots,
};

PyObject* P_Oktra_TypeSet::construct(PyObject* args, PyObject* kwargs) {
    return wrap(TypeSet::make(TypeMethods::elementTypeArgument(args, kwargs)));
}

std::shared_ptr<const Type> P_Oktra_TypeSet::runtimeType(PyObject* self) {
    return shared(self);
}

}  // namespace Oktra::Python
