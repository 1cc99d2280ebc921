/*
 * Gives Python the SQLite driver of a commit database without the facade. The factories produce a
 * driver seen through its general interface, and wrapDriver() turns it back into the concrete type
 * that this class holds. From there a program can reach the SQLite connection or take the
 * CommitDatabasing face, both tied to the same driver.
 */
#include "P_Oktra_CommitDatabaseSQLite.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Oktra_CommitDatabaseSQLite.h"
#include "P_OktraEncoder.h"
#include "P_OktraStoreOperationMethods.h"
#include "P_Oktra_CommitDatabasing.h"
#include "P_Oktra_PathArguments.h"
#include "P_Oktra_SQLite.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitDatabaseSQLite;

// The factories answer the driver interface; what they make is always this driver.
PyObject* wrapDriver(const std::shared_ptr<CommitDatabasing>& databasing) {
    // The cast shares ownership with the pointer it is given. It would yield null for another kind
    // of driver, so a factory added here must also make a CommitDatabaseSQLite.
    return Self::wrap(std::dynamic_pointer_cast<CommitDatabaseSQLite>(databasing));
}

PyObject* isCompatible(std::filesystem::path path) {
    return P_OktraEncoder::encodeBool(CommitDatabaseSQLite::isCompatible(path));
}
PyObject* createInMemory() {
    return wrapDriver(CommitDatabaseSQLite::createInMemory());
}
PyObject* create(std::filesystem::path path, OptionalText documentation) {
    return wrapDriver(CommitDatabaseSQLite::create(path, documentation.value_or(std::string())));
}
PyObject* open(std::filesystem::path path, bool readOnly) {
    return wrapDriver(CommitDatabaseSQLite::open(path, readOnly));
}
PyObject* sqlite(PyObject* self) {
    // This is the driver's own connection. SQLite keeps transactions per connection, so one begun
    // through it is also the driver's.
    return P_Oktra_SQLite::wrap(Self::get(self).sqlite());
}
PyObject* commitDatabasing(PyObject* self) {
    // Going up to the interface needs no runtime check, unlike the way down in wrapDriver(), and
    // the face co-owns the driver, so it may outlive this wrapper.
    return P_Oktra_CommitDatabasing::wrap(Self::shared(self));
}

// Python callers see the names in these texts, such as file_path and readonly; renaming the C++
// parameters path and readOnly does not affect them.
const auto methods = methodTable(
    StoreOperationMethods::commitDatabaseSQLite(),
    staticMethod<isCompatible,
                 "is_compatible(file_path)\n--\n\nReturn True if the SQL schema contains the required tables.">(),
    staticMethod<createInMemory, "create_in_memory()\n--\n\nCreate a database in memory.">(),
    staticMethod<create, "create(file_path, *, documentation=None)\n--\n\nCreate a database.">(),
    staticMethod<open, "open(file_path, readonly=False)\n--\n\nOpen a database.">(),
    ignoringArgumentsMethod<sqlite>("sqlite", "sqlite($self)\n--\n\nReturn a SQLite."),
    method<commitDatabasing, "commit_databasing($self)\n--\n\nReturn the CommitDatabasing interface.">());

}  // namespace

const ClassSpec P_Oktra_CommitDatabaseSQLite::spec = {
    "pyoktra.CommitDatabaseSQLite",
    "A low-level class used to represent the database based on SQLite3 through the\nCommitDatabasing interface. "
    "Use the high-level static factory method\nCommitDatabase.create(...) or CommitDatabase.open(...).\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitDatabaseSQLite(PyObject* module) {
    return P_Oktra_CommitDatabaseSQLite::registerType(module);
}

}  // namespace Oktra::Python
