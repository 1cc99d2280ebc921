/*
 * Exposes the driver of a server's databases to Python. Static methods list the databases of a
 * server or connect to one, each in two forms: by host and service, or by a local socket path. A
 * successful connect wraps the shared driver, whose instance methods here only close it, tell
 * whether it is closed and hand out its Databasing interface. The key/value operations are reached
 * through that interface.
 */
#include "P_Oktra_DatabaseRemote.h"

#include <filesystem>
#include <string>

#include "Oktra_DatabaseRemote.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Databasing.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DatabaseRemote;

PyObject* databases(std::string host, OptionalText service) {
    // A service left out in Python arrives as an empty optional and is replaced by "54322"; the
    // local forms need no service, only the socket path.
    return P_OktraEncoder::encodeStrings(DatabaseRemote::databases(host, service.value_or(defaultDatabaseService)));
}
PyObject* databasesLocal(std::filesystem::path socketPath) {
    return P_OktraEncoder::encodeStrings(DatabaseRemote::databasesLocal(socketPath));
}
PyObject* connect(std::string database, std::string host, OptionalText service) {
    return Self::wrap(DatabaseRemote::connect(database, host, service.value_or(defaultDatabaseService)));
}
PyObject* connectLocal(std::string database, std::filesystem::path socketPath) {
    return Self::wrap(DatabaseRemote::connectLocal(database, socketPath));
}
// Closes the driver itself, not just this Python object: a Databasing object obtained earlier
// shares the driver and finds it closed too.
PyObject* close(PyObject* self) {
    Self::get(self).close();
    Py_RETURN_NONE;
}
PyObject* isClosed(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).isClosed());
}
// Passes the shared pointer on as its base interface, so the returned object keeps the driver
// alive on its own.
PyObject* databasing(PyObject* self) {
    return P_Oktra_Databasing::wrap(Self::shared(self));
}

const auto methods = methodTable(
    staticMethod<databases,
                 "databases(host, service='54322')\n--\n\nConnect to a server and return the list of databases.">(),
    staticMethod<databasesLocal,
                 "databases_local(socket_path)\n--\n\nConnect to a server and return the list of databases.">(),
    staticMethod<connect,
                 "connect(database, host, service='54322')\n--\n\nConnect to a server and use the database.">(),
    staticMethod<connectLocal,
                 "connect_local(database, socket_path)\n--\n\nConnect to socket_path and use the database.">(),
    method<close, "close($self)\n--\n\nClose the database.">(),
    method<isClosed, "is_closed($self)\n--\n\nReturn True the connection is closed.">(),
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
