/*
 * Builds the Python class of variant types out of the shared TypeMethodsOf pieces. The constructor
 * reads one sequence of types, converts it with typesArgument and hands the result to the runtime.
 */
#include "P_Oktra_TypeVariant.h"

#include "Oktra_TypeVariant.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeVariant>;

// types() lists the types in the given order, not the order by type code that decoding tries.
const auto methods = methodTable(Common::methods(), Common::typesMethod(),
                                 Common::castMethod<"cast(type)\n--\n\nReturn a type variant<T0, ...> or raise.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc = "TypeVariant(types)\n--\n\nA class used to represent a variant<T0, ...> type.";

}  // namespace

const ClassSpec P_Oktra_TypeVariant::spec = {
    "pyoktra.TypeVariant",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_TypeVariant::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, PyObject*>(args, kwargs, [](PyObject* types) {
        // A variant needs at least one member type, so true is passed here where TypeTuple, which
        // accepts an empty sequence, passes false.
        return wrap(TypeVariant::make(TypeMethods::typesArgument(types, "types must be a sequence, not %s", true)));
    });
}

bool registerTypeVariant(PyObject* module) {
    return P_Oktra_TypeVariant::registerType(module);
}

}  // namespace Oktra::Python
