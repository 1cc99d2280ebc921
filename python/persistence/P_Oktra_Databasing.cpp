/*
 * Exposes the driver interface to Python, taking its whole method table from StoreOperationMethods
 * and adding the transaction modes as class constants.
 */
#include "P_Oktra_Databasing.h"

#include "Oktra_Databasing.h"
#include "P_OktraStoreOperationMethods.h"

namespace Oktra::Python {

namespace {

const auto methods = methodTable(StoreOperationMethods::databasing());

}  // namespace

const ClassSpec P_Oktra_Databasing::spec = {
    "pyoktra.Databasing",
    "An interface used to abstract the implementation of the persistence layer for a\nCRUD like database.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool P_Oktra_Databasing::attachConstants(PyTypeObject* type) {
    // The chain stops at the first constant that cannot be set: the strings after it are not
    // created and the result is false.
    return setClassConstant(type, "TRANSACTION_DEFERRED", PyUnicode_FromString("Deferred")) &&
           setClassConstant(type, "TRANSACTION_IMMEDIATE", PyUnicode_FromString("Immediate")) &&
           setClassConstant(type, "TRANSACTION_EXCLUSIVE", PyUnicode_FromString("Exclusive"));
}

bool registerDatabasing(PyObject* module) {
    return P_Oktra_Databasing::registerType(module);
}

}  // namespace Oktra::Python
