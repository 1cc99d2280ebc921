/*
 * Exposes the SQLite driver of a key/value database directly, without the facade. Its static
 * factories create or open a database and pass the result through wrapDriver, which turns the
 * general driver pointer back into the SQLite one. The store operations come ready-made from
 * StoreOperationMethods, and this file adds the compatibility test, the factories and access to
 * the connection and the Databasing interface.
 */
#include "P_Oktra_DatabaseSQLite.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Oktra_DatabaseSQLite.h"
#include "P_OktraEncoder.h"
#include "P_OktraStoreOperationMethods.h"
#include "P_Oktra_Databasing.h"
#include "P_Oktra_SQLite.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DatabaseSQLite;

// The factories answer the driver interface; what they make is always this driver.
PyObject* wrapDriver(const std::shared_ptr<Databasing>& databasing) {
    // The cast keeps shared ownership. It would give an empty pointer for any other kind of
    // driver, so a factory used with this helper must make a DatabaseSQLite.
    return Self::wrap(std::dynamic_pointer_cast<DatabaseSQLite>(databasing));
}

PyObject* sqlite(PyObject* self) {
    return P_Oktra_SQLite::wrap(Self::get(self).sqlite());
}
PyObject* isCompatible(std::filesystem::path path) {
    return P_OktraEncoder::encodeBool(DatabaseSQLite::isCompatible(path));
}
PyObject* createInMemory() {
    return wrapDriver(DatabaseSQLite::createInMemory());
}
PyObject* create(std::filesystem::path path, OptionalText documentation) {
    // An omitted documentation is passed on as the empty text.
    return wrapDriver(DatabaseSQLite::create(path, documentation.value_or(std::string())));
}
PyObject* open(std::filesystem::path path, bool readOnly) {
    return wrapDriver(DatabaseSQLite::open(path, readOnly));
}
PyObject* databasing(PyObject* self) {
    return P_Oktra_Databasing::wrap(Self::shared(self));
}

// The first argument is a whole group of methods, the others single entries; methodTable joins
// both kinds into one table.
const auto methods = methodTable(
    StoreOperationMethods::databaseSQLite(), method<sqlite, "sqlite($self)\n--\n\nReturn the sqlite api.">(),
    staticMethod<isCompatible,
                 "is_compatible(file_path)\n--\n\nReturn True the SQL schema contains required tables.">(),
    staticMethod<createInMemory, "create_in_memory()\n--\n\nCreate and return a database in memory.">(),
    staticMethod<create, "create(file_path, *, documentation=None)\n--\n\nCreate and return a database.">(),
    staticMethod<open, "open(file_path, readonly=False)\n--\n\nOpen and return a database.">(),
    method<databasing, "databasing($self)\n--\n\nReturn the Databasing interface.">());

}  // namespace

const ClassSpec P_Oktra_DatabaseSQLite::spec = {
    "pyoktra.DatabaseSQLite",
    "A low-level class used to represent a CRUD like database based on SQLite3\nthrough the Databasing "
    "interface. Use the high-level static factory method\nDatabase.create_in_memory(), Database.create(...) or "
    "Database.open(...).\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerDatabaseSQLite(PyObject* module) {
    return P_Oktra_DatabaseSQLite::registerType(module);
}

}  // namespace Oktra::Python
