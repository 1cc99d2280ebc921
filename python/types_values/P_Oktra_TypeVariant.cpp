#include "P_Oktra_TypeVariant.h"

#include "Oktra_TypeVariant.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeVariant>;

// In the given order, not the order by type code that decoding tries.
PyObject* types(PyObject* self) {
    return P_OktraEncoder::encodeTypes(P_Oktra_TypeVariant::get(self).types());
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::runtimeIdMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    method<types>("types", "types($self)\n--\n\nReturn the list of types."),
    staticMethod<castType<P_Oktra_TypeVariant, TypeVariant>>(
        "cast", "cast(type)\n--\n\nReturn a type variant<T0, ...> or raise."),
    methodsEnd,
};

const PyType_Slot slots[] = {Common::reprSlot(), Common::richCompareSlot(), {0, nullptr}};

}  // namespace

const ClassSpec P_Oktra_TypeVariant::spec = {
    "pyoktra.TypeVariant",
    "TypeVariant(types)\n--\n\nA class used to represent a variant<T0, ...> type.",
    methods,
    slots,
};

PyObject* P_Oktra_TypeVariant::construct(PyObject* args, PyObject* kwargs) {
    return wrap(TypeVariant::make(TypeMethods::typesArgument(args, kwargs, "types must be a sequence, not %s", true)));
}

std::shared_ptr<const Type> P_Oktra_TypeVariant::runtimeType(PyObject* self) {
    return shared(self);
}

}  // namespace Oktra::Python
