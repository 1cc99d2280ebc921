#include "P_Oktra_TypeOptional.h"

#include "Oktra_TypeOptional.h"
#include "Oktra_TypeVector.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeOptional>;

PyObject* elementType(PyObject* self) {
    return wrapType(P_Oktra_TypeOptional::get(self).elementType());
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::runtimeIdMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    method<elementType>("element_type", TypeMethods::elementTypeDoc),
    staticMethod<castType<P_Oktra_TypeOptional, TypeOptional>>(
        "cast", "cast(type)\n--\n\nReturn the type optional<element_type> or raise."),
    methodsEnd,
};

const PyType_Slot slots[] = {Common::reprSlot(), Common::richCompareSlot(), {0, nullptr}};

}  // namespace

const ClassSpec P_Oktra_TypeOptional::spec = {
    "pyoktra.TypeOptional",
    "TypeOptional(element_type)\n--\n\nA class used to represent an optional<element_type> type.",
    methods,
    slots,
};

PyObject* P_Oktra_TypeOptional::construct(PyObject* args, PyObject* kwargs) {
    return wrap(TypeOptional::make(TypeMethods::elementTypeArgument(args, kwargs)));
}

std::shared_ptr<const Type> P_Oktra_TypeOptional::runtimeType(PyObject* self) {
    return shared(self);
}

}  // namespace Oktra::Python
