/*
 * Exposes the functions of a pool to Python through a view instantiated for this class. The view
 * supplies the `__dir__` entry and the type slots, and calls `wrapFunction` to turn a found
 * function into its Python object.
 */
#include "P_Oktra_FunctionPoolFunctions.h"

#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "P_OktraPoolView.h"
#include "P_Oktra_Function.h"

namespace Oktra::Python {

namespace {

PyObject* wrapFunction(const std::shared_ptr<Function>& function) {
    return P_Oktra_Function::wrap(function);
}

using View = PoolViewOf<P_Oktra_FunctionPoolFunctions, wrapFunction>;

// Both tables have static storage because `spec` keeps raw pointers into them, and CPython reads a
// type's method table for as long as the type lives.
const auto methods = methodTable(View::dirMethod());
const auto slots = slotTable(View::slots());

}  // namespace

const ClassSpec P_Oktra_FunctionPoolFunctions::spec = {
    "pyoktra.FunctionPoolFunctions",
    "A class used to represent the functions of a pool.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerFunctionPoolFunctions(PyObject* module) {
    return P_Oktra_FunctionPoolFunctions::registerType(module);
}

}  // namespace Oktra::Python
