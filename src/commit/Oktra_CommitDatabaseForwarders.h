// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// The operations the CommitDatabase facade forwards to its driver as they are, with the driver
// itself: the base of CommitDatabase.

#include <memory>
#include <utility>

#include "Oktra_BlobGetting.h"
#include "Oktra_CommitDatabasing.h"

namespace Oktra {

class CommitDatabaseForwarders : public BlobGetting {
public:
    void close() { databasing_->close(); }
    bool isClosed() { return databasing_->isClosed(); }
    std::filesystem::path path() { return databasing_->path(); }
    std::string codecName() { return databasing_->codecName(); }
    UUId uuid() { return databasing_->uuid(); }
    std::string documentation() { return databasing_->documentation(); }
    std::shared_ptr<const BlobStatistics> blobStatistics() override { return databasing_->blobStatistics(); }
    BlobIdSet blobIds() override { return databasing_->blobIds(); }
    std::shared_ptr<const BlobInfo> blobInfo(const BlobId& blobId) override { return databasing_->blobInfo(blobId); }
    BlobInfos blobInfos(const BlobIdSet& blobIds) override { return databasing_->blobInfos(blobIds); }
    std::optional<Blob> blob(const BlobId& blobId) override { return databasing_->blob(blobId); }
    void blobRead(int64_t rowId, void* destination, uint64_t size) override {
        databasing_->blobRead(rowId, destination, size);
    }
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) {
        databasing_->readBlob(blobId, destination, size, offset);
    }
    CommitIdSet commitIds() { return databasing_->commitIds(); }
    CommitIdSet headCommitIds() { return databasing_->headCommitIds(); }
    CommitIdSet childrenCommitIds(const CommitId& commitId) { return databasing_->childrenCommitIds(commitId); }
    CommitIdSet nephewCommitIds(const CommitId& commitId) { return databasing_->nephewCommitIds(commitId); }
    std::optional<CommitId> firstCommitId() { return databasing_->firstCommitId(); }
    std::optional<CommitId> lastCommitId() { return databasing_->lastCommitId(); }
    bool commitExists(const CommitId& commitId) { return databasing_->commitExists(commitId); }

    // The driver's, for the blobs' face.
    std::shared_ptr<CallLock> callLock() const override { return databasing_->callLock(); }

    const std::shared_ptr<CommitDatabasing>& databasing() const { return databasing_; }

protected:
    explicit CommitDatabaseForwarders(std::shared_ptr<CommitDatabasing> databasing)
        : databasing_(std::move(databasing)) {}

    std::shared_ptr<CommitDatabasing> databasing_;
};

}  // namespace Oktra
