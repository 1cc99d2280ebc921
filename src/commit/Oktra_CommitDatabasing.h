// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// The driver of a commit database: over one SQLite file (CommitDatabaseSQLite) or over a
// connection to a server. The shared head, then its own operations: createBlob, which stores
// bytes under the id the caller gives, and the transfer of blobs and commits.

#include "Oktra_Commit.h"
#include "Oktra_CommitId.h"
#include "Oktra_DatabasingHead.h"

namespace Oktra {

class BlobData;
using BlobDatas = std::vector<std::shared_ptr<const BlobData>>;

class CommitDatabasing : public DatabasingHead {
public:
    virtual bool createBlob(const BlobId& blobId, const BlobLayout& layout, const Blob& blob) = 0;
    virtual BlobIdSet unknownBlobIds(const BlobIdSet& blobIds) = 0;
    virtual BlobDatas blobDatas(const BlobIdSet& blobIds) = 0;
    virtual BlobIdSet createBlobs(const BlobDatas& blobDatas) = 0;
    virtual CommitIdSet commitIds() = 0;
    virtual CommitIdSet headCommitIds() = 0;
    virtual CommitIdSet childrenCommitIds(const CommitId& commitId) = 0;
    virtual CommitIdSet nephewCommitIds(const CommitId& commitId) = 0;
    virtual std::optional<CommitId> firstCommitId() = 0;
    virtual std::optional<CommitId> lastCommitId() = 0;
    virtual bool commitExists(const CommitId& commitId) = 0;
    virtual CommitHeaderPtr commitHeader(const CommitId& commitId) = 0;
    virtual bool createCommitData(const CommitDataPtr& commitData) = 0;
    virtual CommitDataPtr commitData(const CommitId& commitId) = 0;
    virtual CommitDatas commitDataAll() = 0;
    virtual CommitDatas commitDatas(const CommitIdSet& commitIds) = 0;
    virtual void deleteCommit(const CommitId& commitId) = 0;
    virtual void resetCommits() = 0;
    virtual std::shared_ptr<const CommitSyncData> commitSyncData(const CommitIdSet& commitIds) = 0;
    virtual std::optional<int64_t> commitGeneration(const CommitId& commitId) = 0;

    // What a writer that has gone left unfinished, dropped in one transaction: its open streams,
    // and the reservations it made that were never frozen (a blob frozen meanwhile stays). Not
    // an operation of the protocol: a server calls it on its own connection when a client's link
    // ends. A driver that cannot tell a reservation from a blob drops the streams only.
    virtual void discardUnfinished(const std::vector<UUId>& streamIds, const BlobIdSet& reservations) {
        static_cast<void>(reservations);
        for (const UUId& streamId : streamIds) blobStreamDelete(streamId);
    }
    // The bytes the rows of these commits hold (every commit's when `commitIds` is null), found
    // without reading them: a server takes room for an answer of commit data before it makes it.
    // Not an operation of the protocol; 0 from a driver that cannot tell.
    virtual uint64_t storedCommitBytes(const CommitIdSet* commitIds) {
        static_cast<void>(commitIds);
        return 0;
    }
};

}  // namespace Oktra
