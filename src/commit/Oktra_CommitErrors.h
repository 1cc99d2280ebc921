#pragma once
// The builders of "CommitErrors", raised by the commit database, of "SQLiteCommitErrors", and of
// "CommitDatabasingErrors", raised by the two ends of a remote commit database.

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

class BlobId;
class CommitId;
class UUId;

namespace CommitErrors {
// 0 "Missing commit <id>."
Error missingCommit(const std::string& component, const CommitId& commitId);
// 1 "Missing header for commit <id>."
Error missingHeaderForCommit(const std::string& component, const CommitId& commitId);
// 2 "Missing data for commit <id>."
Error missingDataForCommit(const std::string& component, const CommitId& commitId);
// 2 "commit <parent> and <target> is not mergeable (one is the ancestor of the other)."
Error notMergeable(const std::string& component, const CommitId& parentId, const CommitId& targetId);
// 3 "Corrupted Commit data, expect <requested>, got <recomputed>"
Error corruptedCommitData(const std::string& component, const CommitId& requested, const CommitId& recomputed);
// 4 "the commit graph has a cycle through <id>."
Error cycle(const std::string& component, const CommitId& commitId);
// 11 "<id> is not a head."
Error notAHead(const std::string& component, const CommitId& commitId);
// 20 "Missing blob <blob id>."
Error missingBlob(const std::string& component, const BlobId& blobId);
// 40 "the size of packed blobs must be at least 1 [<location>]."
Error packSizeTooSmall(const std::string& component, const std::string& location);
// 41 "the peer sent <what> [<location>]."
Error malformedPeerRecord(const std::string& component, const std::string& location, const std::string& what);
// 30 "The Definitions used by the state is not the Database Definitions."
Error definitionsMismatch(const std::string& component);
}  // namespace CommitErrors

namespace CommitStoreErrors {
// 0 "No database specified [<where>]."
Error noDatabase(const std::string& component, const std::string& where);
// 1 "No state specified [<where>]."
Error noState(const std::string& component, const std::string& where);
}  // namespace CommitStoreErrors

namespace CommitUndoStackErrors {
// 0 "Nothing to undo", 1 "Nothing to redo"
Error nothingToUndo(const std::string& component);
Error nothingToRedo(const std::string& component);
}  // namespace CommitUndoStackErrors

namespace SQLiteCommitErrors {
// 0 "The SQL schema of <path> is not compatible with commit [<location>]."
Error schemaNotCompatible(const std::string& component, const std::string& location, const std::string& path);
// 1 "the commit data of <claimed> is the data of <computed> [<location>]."
Error idMismatch(const std::string& component, const std::string& location, const CommitId& claimed,
                 const CommitId& computed);
}  // namespace SQLiteCommitErrors

namespace CommitDatabasingErrors {
// 0 "The connection to the server is closed."
Error connectionClosed(const std::string& component);
// 1 "the bytes sent as blob <claimed> are the bytes of blob <computed> [<location>]."
Error blobIdMismatch(const std::string& component, const std::string& location, const BlobId& claimed,
                     const BlobId& computed);
// 2 "the bytes of the blob stream <braced id> did not all pass this connection in order: nothing is
// stored under <blob id> [<location>]."
Error unverifiableStream(const std::string& component, const std::string& location, const UUId& streamId,
                         const BlobId& blobId);
// 3 "the row <row id> is no row of a blob info this connection answered [<location>]."
Error unannouncedRow(const std::string& component, const std::string& location, int64_t rowId);
}  // namespace CommitDatabasingErrors

}  // namespace Oktra
