/*
 * Builds the two errors that the side client raises by its own checks, in one domain and told
 * apart by the codes 0 and 1; the builders return the Error and leave the throw to the caller.
 */
#include "Oktra_DatabaseRemoteErrors.h"

#include "Oktra_BlobId.h"
#include "Oktra_Constants.h"

namespace Oktra::DatabaseRemoteErrors {

Error noCurrentDatabase(const std::string& component, const std::string& location) {
    return Error(component, Domains::DatabaseRemoteErrors, 0, "No current database [" + location + "].");
}

Error blobIdMismatch(const std::string& component, const std::string& location, const BlobId& answered,
                     const BlobId& computed) {
    return Error(component, Domains::DatabaseRemoteErrors, 1,
                 "the server stored the blob " + answered.representation() + " for the blob " +
                     computed.representation() + " [" + location + "].");
}

}  // namespace Oktra::DatabaseRemoteErrors
