#include "P_Oktra_TypeTuple.h"

#include "Oktra_TypeTuple.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeTuple>;

auto methods = Common::methods(Common::typesMethod(),
                               Common::castMethod("cast(type)\n--\n\nReturn a type tuple<T0, ...> or raise."));

}  // namespace

const ClassSpec P_Oktra_TypeTuple::spec = {
    "pyoktra.TypeTuple",
    "TypeTuple(types)\n--\n\nA class used to represent a tuple<T0, ...> type.",
    methods.data(),
    Common::slots,
};

// An empty sequence makes the empty tuple type.
PyObject* P_Oktra_TypeTuple::construct(PyObject* args, PyObject* kwargs) {
    return wrap(TypeTuple::make(TypeMethods::typesArgument(args, kwargs, "types must be seq, not %s", false)));
}

}  // namespace Oktra::Python
