/*
 * Builds the Python class of tuple types out of the shared TypeMethodsOf pieces. The constructor
 * reads one sequence of types, converts it with typesArgument and hands the result to the runtime.
 */
#include "P_Oktra_TypeTuple.h"

#include "Oktra_TypeTuple.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeTuple>;

const auto methods = methodTable(Common::methods(), Common::typesMethod(),
                                 Common::castMethod<"cast(type)\n--\n\nReturn a type tuple<T0, ...> or raise.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc = "TypeTuple(types)\n--\n\nA class used to represent a tuple<T0, ...> type.";

}  // namespace

const ClassSpec P_Oktra_TypeTuple::spec = {
    "pyoktra.TypeTuple",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// An empty sequence makes the empty tuple type.
PyObject* P_Oktra_TypeTuple::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, PyObject*>(args, kwargs, [](PyObject* types) {
        // The final false lets an empty sequence through; TypeVariant passes true at the same
        // place.
        return wrap(TypeTuple::make(TypeMethods::typesArgument(types, "types must be seq, not %s", false)));
    });
}

bool registerTypeTuple(PyObject* module) {
    return P_Oktra_TypeTuple::registerType(module);
}

}  // namespace Oktra::Python
