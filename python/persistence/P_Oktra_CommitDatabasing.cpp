#include "P_Oktra_CommitDatabasing.h"

#include "Oktra_CommitDatabasing.h"
#include "P_OktraStoreOperationMethods.h"

namespace Oktra::Python {

namespace {

const auto methods = methodTable(StoreOperationMethods::commitDatabasing());

}  // namespace

const ClassSpec P_Oktra_CommitDatabasing::spec = {
    "pyoktra.CommitDatabasing",
    "An interface used to abstract the implementation of the persistence layer for a\nCommit database. This is a "
    "low-level interface (a driver) and requires a deep\nunderstanding of Commit to be used correctly.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitDatabasing(PyObject* module) {
    return P_Oktra_CommitDatabasing::registerType(module);
}

}  // namespace Oktra::Python
