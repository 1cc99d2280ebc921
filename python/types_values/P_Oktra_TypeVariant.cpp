#include "P_Oktra_TypeVariant.h"

#include "Oktra_TypeVariant.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeVariant>;

// types() lists the types in the given order, not the order by type code that decoding tries.
auto methods = Common::methods(Common::typesMethod(),
                               Common::castMethod("cast(type)\n--\n\nReturn a type variant<T0, ...> or raise."));

}  // namespace

const ClassSpec P_Oktra_TypeVariant::spec = {
    "pyoktra.TypeVariant",
    "TypeVariant(types)\n--\n\nA class used to represent a variant<T0, ...> type.",
    methods.data(),
    Common::slots,
};

PyObject* P_Oktra_TypeVariant::construct(PyObject* args, PyObject* kwargs) {
    return wrap(TypeVariant::make(TypeMethods::typesArgument(args, kwargs, "types must be a sequence, not %s", true)));
}

}  // namespace Oktra::Python
