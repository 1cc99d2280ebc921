// The remote factories of CommitDatabase, defined with the remote driver they make: the commit
// layer declares them and includes nothing of the layers above it.

#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitDatabaseRemote.h"

namespace Oktra {

std::shared_ptr<CommitDatabase> CommitDatabase::connect(const std::string& host, const std::string& service) {
    return make(CommitDatabaseRemote::connect(host, service));
}

std::shared_ptr<CommitDatabase> CommitDatabase::connectLocal(const std::filesystem::path& socketPath) {
    return make(CommitDatabaseRemote::connectLocal(socketPath));
}

}  // namespace Oktra
