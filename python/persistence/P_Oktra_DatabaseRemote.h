#pragma once
// pyoktra.DatabaseRemote: the driver of a database that a server serves, for programs that want
// the driver rather than the facade; hands out its Databasing face, shared.

#include <array>
#include <filesystem>
#include <string>

#include "P_OktraEncoder.h"
#include "P_Oktra_Object.h"

namespace Oktra {
class DatabaseRemote;
}

namespace Oktra::Python {

// The service a database client connects to when none is given: the default belongs to the
// Python classes, the runtime factories take the service explicitly.
inline constexpr const char* defaultDatabaseService = "54322";

struct P_Oktra_DatabaseRemote : SharedClass<P_Oktra_DatabaseRemote, DatabaseRemote> {
    static const ClassSpec spec;
};

// The static methods over a server's databases that pyoktra.Database and pyoktra.DatabaseRemote
// both offer, through the factories of `Runtime` (the facade or the driver), each store made
// wrapped as `Self`.
template <class Self, class Runtime>
struct DatabaseConnecting {
    static PyObject* databases(std::string host, OptionalText service) {
        return P_OktraEncoder::encodeStrings(Runtime::databases(host, service.value_or(defaultDatabaseService)));
    }
    static PyObject* databasesLocal(std::filesystem::path socketPath) {
        return P_OktraEncoder::encodeStrings(Runtime::databasesLocal(socketPath));
    }
    static PyObject* connect(std::string database, std::string host, OptionalText service) {
        return Self::wrap(Runtime::connect(database, host, service.value_or(defaultDatabaseService)));
    }
    static PyObject* connectLocal(std::string database, std::filesystem::path socketPath) {
        return Self::wrap(Runtime::connectLocal(database, socketPath));
    }

    static std::array<PyMethodDef, 4> methods() {
        return {
            staticMethod<databases,
                         "databases(host, service='54322')\n--\n\nConnect to a server and return the list of "
                         "databases.">(),
            staticMethod<databasesLocal,
                         "databases_local(socket_path)\n--\n\nConnect to a server and return the list of "
                         "databases.">(),
            staticMethod<connect,
                         "connect(database, host, service='54322')\n--\n\nConnect to a server and use the "
                         "database.">(),
            staticMethod<connectLocal,
                         "connect_local(database, socket_path)\n--\n\nConnect to socket_path and use the "
                         "database.">(),
        };
    }
};

}  // namespace Oktra::Python
