#pragma once
// The driver of a commit database: over one SQLite file (CommitDatabaseSQLite) or over a
// connection to a server. Its first 29 operations are those of Databasing, in the same order,
// but for createBlob, which stores bytes under the id the caller gives; the rest transfer blobs
// and commits. The rows are listed once and everything that repeats them expands from them.

#include "Oktra_Commit.h"
#include "Oktra_CommitId.h"
#include "Oktra_Databasing.h"

namespace Oktra {

class BlobData;
using BlobDatas = std::vector<std::shared_ptr<const BlobData>>;

// X(name, python name, result, (parameters), (arguments), unused)
#define OKTRA_COMMIT_DATABASING_CREATE_BLOB_OPERATION(X)                                                   \
    X(createBlob, "create_blob", bool, (const BlobId& blobId, const BlobLayout& layout, const Blob& blob), \
      (blobId, layout, blob), false)

#define OKTRA_COMMIT_DATABASING_OWN_OPERATIONS(X)                                                                \
    X(unknownBlobIds, "unknown_blob_ids", BlobIdSet, (const BlobIdSet& blobIds), (blobIds), false)               \
    X(blobDatas, "blob_datas", BlobDatas, (const BlobIdSet& blobIds), (blobIds), false)                          \
    X(createBlobs, "create_blobs", BlobIdSet, (const BlobDatas& blobDatas), (blobDatas), false)                  \
    X(commitIds, "commit_ids", CommitIdSet, (), (), false)                                                       \
    X(headCommitIds, "head_commit_ids", CommitIdSet, (), (), false)                                              \
    X(childrenCommitIds, "children_commit_ids", CommitIdSet, (const CommitId& commitId), (commitId), false)      \
    X(nephewCommitIds, "nephew_commit_ids", CommitIdSet, (const CommitId& commitId), (commitId), false)          \
    X(firstCommitId, "first_commit_id", std::optional<CommitId>, (), (), false)                                  \
    X(lastCommitId, "last_commit_id", std::optional<CommitId>, (), (), false)                                    \
    X(commitExists, "commit_exists", bool, (const CommitId& commitId), (commitId), false)                        \
    X(commitHeader, "commit_header", CommitHeaderPtr, (const CommitId& commitId), (commitId), false)             \
    X(createCommitData, "create_commit_data", bool, (const CommitDataPtr& commitData), (commitData), false)      \
    X(commitData, "commit_data", CommitDataPtr, (const CommitId& commitId), (commitId), false)                   \
    X(commitDataAll, "commit_data_all", CommitDatas, (), (), false)                                              \
    X(commitDatas, "commit_datas", CommitDatas, (const CommitIdSet& commitIds), (commitIds), false)              \
    X(deleteCommit, "delete_commit", void, (const CommitId& commitId), (commitId), false)                        \
    X(resetCommits, "reset_commits", void, (), (), false)                                                        \
    X(commitSyncData, "commit_sync_data", std::shared_ptr<const CommitSyncData>, (const CommitIdSet& commitIds), \
      (commitIds), false)

#define OKTRA_COMMIT_DATABASING_OPERATIONS(X)        \
    OKTRA_DATABASING_HEAD_OPERATIONS(X)              \
    OKTRA_COMMIT_DATABASING_CREATE_BLOB_OPERATION(X) \
    OKTRA_DATABASING_BLOB_OPERATIONS(X) OKTRA_COMMIT_DATABASING_OWN_OPERATIONS(X)

class CommitDatabasing {
public:
    virtual ~CommitDatabasing() = default;

    OKTRA_COMMIT_DATABASING_OPERATIONS(OKTRA_DECLARE_PURE_OPERATION)

    // What a writer that has gone left unfinished, dropped in one transaction: its open streams,
    // and the reservations it made that were never frozen (a blob frozen meanwhile stays). Not
    // an operation of the protocol: a server calls it on its own connection when a client's link
    // ends. A driver that cannot tell a reservation from a blob drops the streams only.
    virtual void discardUnfinished(const std::vector<UUId>& streamIds, const BlobIdSet& reservations) {
        static_cast<void>(reservations);
        for (const UUId& streamId : streamIds) blobStreamDelete(streamId);
    }

    // The lock of the connection the driver talks over (Oktra_CallLock.h); none for a file.
    virtual std::shared_ptr<CallLock> callLock() const { return nullptr; }

protected:
    CommitDatabasing() = default;
    CommitDatabasing(const CommitDatabasing&) = delete;
    CommitDatabasing& operator=(const CommitDatabasing&) = delete;
};

}  // namespace Oktra
