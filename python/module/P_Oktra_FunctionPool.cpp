/*
 * Gives Python access to a pool of native functions. The methods and getters come from the shared
 * pool template, which this code supplies with the wrapper class, a function wrapper and the class
 * for the pool's functions.
 */
#include "P_Oktra_FunctionPool.h"

#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "P_OktraPoolMethods.h"
#include "P_Oktra_Function.h"
#include "P_Oktra_FunctionPoolFunctions.h"

namespace Oktra::Python {

namespace {

// Passed to the template as an argument, so it can turn a function into its Python object.
PyObject* wrapFunction(const std::shared_ptr<Function>& function) {
    return P_Oktra_Function::wrap(function);
}

using Pool = PoolMethodsOf<P_Oktra_FunctionPool, wrapFunction, P_Oktra_FunctionPoolFunctions>;

const auto methods = Pool::methods();
const auto slots = slotTable(PyType_Slot{Py_tp_getset, Pool::getters});

}  // namespace

const ClassSpec P_Oktra_FunctionPool::spec = {
    "pyoktra.FunctionPool",
    "A class used to register and retrieve native functions.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerFunctionPool(PyObject* module) {
    return P_Oktra_FunctionPool::registerType(module);
}

}  // namespace Oktra::Python
