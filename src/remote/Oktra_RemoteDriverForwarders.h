// Generated from codegen/operations.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// The operations of the remote drivers, each forwarded as it is to the driver's side client,
// which sends it: the bases of DatabaseRemote and CommitDatabaseRemote.

#include <memory>
#include <utility>

#include "Oktra_CommitDatabasing.h"
#include "Oktra_Databasing.h"

namespace Oktra {

class DatabaseRemoteRPCSideClient;
class CommitDatabaseRemoteRPCSideClient;

class DatabaseRemoteForwarders : public Databasing {
public:
    void close() override;
    bool isClosed() override;
    void beginTransaction(int32_t mode) override;
    void commit() override;
    void rollback() override;
    bool inTransaction() override;
    int64_t dataVersion() override;
    std::filesystem::path path() override;
    std::string codecName() override;
    UUId uuid() override;
    std::string documentation() override;
    std::shared_ptr<const Definitions> definitions() override;
    Definitions::ExtendInfo extendDefinitions(const std::shared_ptr<const Definitions>& definitions) override;
    std::string definitionsHexDigest() override;
    std::shared_ptr<const BlobStatistics> blobStatistics() override;
    BlobIdSet blobIds() override;
    std::shared_ptr<const BlobInfo> blobInfo(const BlobId& blobId) override;
    BlobInfos blobInfos(const BlobIdSet& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    void blobRead(int64_t rowId, void* destination, uint64_t size) override;
    BlobId createBlob(const BlobLayout& layout, const Blob& blob) override;
    UUId blobStreamCreate(const BlobLayout& layout, uint64_t size) override;
    void blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size, uint64_t offset) override;
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override;
    void blobStreamDelete(const UUId& streamId) override;
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) override;
    void writeBlob(const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset) override;
    bool freezeBlob(const BlobId& blobId) override;
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) override;
    bool delBlob(const BlobId& blobId) override;
    std::shared_ptr<ValueSet> keys(const AttachmentPtr& attachment) override;
    bool has(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;
    std::shared_ptr<ValueOptional> get(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;
    bool set(const AttachmentPtr& attachment, const ValueKeyPtr& key, const std::shared_ptr<Value>& document) override;
    bool del(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;

    const std::shared_ptr<DatabaseRemoteRPCSideClient>& sideClient() const { return sideClient_; }

protected:
    explicit DatabaseRemoteForwarders(std::shared_ptr<DatabaseRemoteRPCSideClient> sideClient)
        : sideClient_(std::move(sideClient)) {}

    const std::shared_ptr<DatabaseRemoteRPCSideClient> sideClient_;
};

class CommitDatabaseRemoteForwarders : public CommitDatabasing {
public:
    void close() override;
    bool isClosed() override;
    void beginTransaction(int32_t mode) override;
    void commit() override;
    void rollback() override;
    bool inTransaction() override;
    int64_t dataVersion() override;
    std::filesystem::path path() override;
    std::string codecName() override;
    UUId uuid() override;
    std::string documentation() override;
    std::shared_ptr<const Definitions> definitions() override;
    Definitions::ExtendInfo extendDefinitions(const std::shared_ptr<const Definitions>& definitions) override;
    std::string definitionsHexDigest() override;
    std::shared_ptr<const BlobStatistics> blobStatistics() override;
    BlobIdSet blobIds() override;
    std::shared_ptr<const BlobInfo> blobInfo(const BlobId& blobId) override;
    BlobInfos blobInfos(const BlobIdSet& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    void blobRead(int64_t rowId, void* destination, uint64_t size) override;
    bool createBlob(const BlobId& blobId, const BlobLayout& layout, const Blob& blob) override;
    UUId blobStreamCreate(const BlobLayout& layout, uint64_t size) override;
    void blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size, uint64_t offset) override;
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override;
    void blobStreamDelete(const UUId& streamId) override;
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) override;
    void writeBlob(const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset) override;
    bool freezeBlob(const BlobId& blobId) override;
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) override;
    BlobIdSet unknownBlobIds(const BlobIdSet& blobIds) override;
    BlobDatas blobDatas(const BlobIdSet& blobIds) override;
    BlobIdSet createBlobs(const BlobDatas& blobDatas) override;
    CommitIdSet commitIds() override;
    CommitIdSet headCommitIds() override;
    CommitIdSet childrenCommitIds(const CommitId& commitId) override;
    CommitIdSet nephewCommitIds(const CommitId& commitId) override;
    std::optional<CommitId> firstCommitId() override;
    std::optional<CommitId> lastCommitId() override;
    bool commitExists(const CommitId& commitId) override;
    CommitHeaderPtr commitHeader(const CommitId& commitId) override;
    bool createCommitData(const CommitDataPtr& commitData) override;
    CommitDataPtr commitData(const CommitId& commitId) override;
    CommitDatas commitDataAll() override;
    CommitDatas commitDatas(const CommitIdSet& commitIds) override;
    void deleteCommit(const CommitId& commitId) override;
    void resetCommits() override;
    std::shared_ptr<const CommitSyncData> commitSyncData(const CommitIdSet& commitIds) override;
    std::optional<int64_t> commitGeneration(const CommitId& commitId) override;

    const std::shared_ptr<CommitDatabaseRemoteRPCSideClient>& sideClient() const { return sideClient_; }

protected:
    explicit CommitDatabaseRemoteForwarders(std::shared_ptr<CommitDatabaseRemoteRPCSideClient> sideClient)
        : sideClient_(std::move(sideClient)) {}

    const std::shared_ptr<CommitDatabaseRemoteRPCSideClient> sideClient_;
};

}  // namespace Oktra
