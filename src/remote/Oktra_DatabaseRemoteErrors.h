#pragma once
// The builders of "DatabaseRemoteErrors": what the remote database's client refuses itself.

#include <string>

#include "Oktra_Error.h"

namespace Oktra {

class BlobId;

namespace DatabaseRemoteErrors {
// 0 "No current database [<location>].": no database was selected on the connection.
Error noCurrentDatabase(const std::string& component, const std::string& location);
// 1 "the server stored the blob <answered> for the blob <computed> [<location>].": a created blob
// whose id, answered by the server, is not the id of the bytes sent.
Error blobIdMismatch(const std::string& component, const std::string& location, const BlobId& answered,
                     const BlobId& computed);
}  // namespace DatabaseRemoteErrors

}  // namespace Oktra
