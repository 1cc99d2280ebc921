// The remote factories of Database, defined with the remote driver they make: the database layer
// declares them and includes nothing of the layers above it.

#include "Oktra_Database.h"
#include "Oktra_DatabaseRemote.h"

namespace Oktra {

std::shared_ptr<Database> Database::connect(const std::string& database, const std::string& host,
                                            const std::string& service) {
    return make(DatabaseRemote::connect(database, host, service));
}

std::shared_ptr<Database> Database::connectLocal(const std::string& database, const std::filesystem::path& socketPath) {
    return make(DatabaseRemote::connectLocal(database, socketPath));
}

std::vector<std::string> Database::databases(const std::string& host, const std::string& service) {
    return DatabaseRemote::databases(host, service);
}

std::vector<std::string> Database::databasesLocal(const std::filesystem::path& socketPath) {
    return DatabaseRemote::databasesLocal(socketPath);
}

}  // namespace Oktra
