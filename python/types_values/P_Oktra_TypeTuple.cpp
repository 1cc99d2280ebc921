#include "P_Oktra_TypeTuple.h"

#include "Oktra_TypeTuple.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeTuple>;

PyObject* types(PyObject* self) {
    return P_OktraEncoder::encodeTypes(P_Oktra_TypeTuple::get(self).types());
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::runtimeIdMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    method<types>("types", "types($self)\n--\n\nReturn the list of types."),
    staticMethod<castType<P_Oktra_TypeTuple, TypeTuple>>("cast",
                                                         "cast(type)\n--\n\nReturn a type tuple<T0, ...> or raise."),
    methodsEnd,
};

const PyType_Slot slots[] = {Common::reprSlot(), Common::richCompareSlot(), {0, nullptr}};

}  // namespace

const ClassSpec P_Oktra_TypeTuple::spec = {
    "pyoktra.TypeTuple",
    "TypeTuple(types)\n--\n\nA class used to represent a tuple<T0, ...> type.",
    methods,
    slots,
};

// An empty sequence makes the empty tuple type.
PyObject* P_Oktra_TypeTuple::construct(PyObject* args, PyObject* kwargs) {
    return wrap(TypeTuple::make(TypeMethods::typesArgument(args, kwargs, "types must be seq, not %s", false)));
}

std::shared_ptr<const Type> P_Oktra_TypeTuple::runtimeType(PyObject* self) {
    return shared(self);
}

}  // namespace Oktra::Python
