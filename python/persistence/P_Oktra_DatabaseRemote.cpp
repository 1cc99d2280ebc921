#include "P_Oktra_DatabaseRemote.h"

#include <filesystem>
#include <string>

#include "Oktra_DatabaseRemote.h"
#include "P_OktraEncoder.h"
#include "P_OktraStoreOperationMethods.h"
#include "P_Oktra_Databasing.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DatabaseRemote;

PyObject* databasing(PyObject* self) {
    return P_Oktra_Databasing::wrap(Self::shared(self));
}

const auto methods =
    methodTable(DatabaseConnecting<Self, DatabaseRemote>::methods(), StoreOperationMethods::databaseRemote(),
                method<databasing, "databasing($self)\n--\n\nReturn the Databasing interface.">());

}  // namespace

const ClassSpec P_Oktra_DatabaseRemote::spec = {
    "pyoktra.DatabaseRemote",
    "A low-level class used to access a CRUD like database from a remote repository\nthrough the Databasing "
    "interface. Use the high-level static factory method\nDatabase.connect(...) or Database.connect_local(...). Use "
    "the high-level static\nmethod Database.databases(...) or Database.databases_local(...) to retrieve the\nlist of "
    "the databases from a server.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerDatabaseRemote(PyObject* module) {
    return P_Oktra_DatabaseRemote::registerType(module);
}

}  // namespace Oktra::Python
