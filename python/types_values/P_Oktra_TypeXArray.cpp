#include "P_Oktra_TypeXArray.h"

#include "Oktra_TypeVector.h"
#include "Oktra_TypeXArray.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeXArray>;

PyObject* elementType(PyObject* self) {
    return wrapType(P_Oktra_TypeXArray::get(self).elementType());
}
PyObject* elementsType(PyObject* self) {
    return wrapType(P_Oktra_TypeXArray::get(self).elementsType());
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::runtimeIdMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    method<elementType>("element_type", "element_type($self)\n--\n\nReturn the type."),
    method<elementsType>("elements_type", TypeMethods::elementsTypeDoc),
    staticMethod<castType<P_Oktra_TypeXArray, TypeXArray>>(
        "cast", "cast(type)\n--\n\nReturn a type xarray<element_type> or raise."),
    methodsEnd,
};

const PyType_Slot slots[] = {Common::reprSlot(), Common::richCompareSlot(), {0, nullptr}};

}  // namespace

const ClassSpec P_Oktra_TypeXArray::spec = {
    "pyoktra.TypeXArray",
    "TypeXArray(element_type)\n--\n\nA class used to represent a xarray<element_type> type.",
    methods,
    slots,
};

PyObject* P_Oktra_TypeXArray::construct(PyObject* args, PyObject* kwargs) {
    return wrap(TypeXArray::make(TypeMethods::elementTypeArgument(args, kwargs)));
}

std::shared_ptr<const Type> P_Oktra_TypeXArray::runtimeType(PyObject* self) {
    return shared(self);
}

}  // namespace Oktra::Python
