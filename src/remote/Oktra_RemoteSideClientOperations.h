// Generated from codegen/packets.py, codegen/operations.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// The operations of the two database interfaces as their side clients send them, written once
// for both: each runs RemoteCalls::Remote<Client, its call packet> (Oktra_RemoteCalls.h), which a
// client specializes where an operation does more than one exchange of its arguments; close and
// isClosed act on the client's own connection. RemoteSideClientHead holds the operations the two
// interfaces share; a side client derives from <Interface>RemoteSideClient<itself>. The members
// are defined in Oktra_RemoteSideClientOperationsDefinitions.h, which a side client's own file
// includes after its specializations and instantiates for the client alone.

#include "Oktra_CommitDatabasing.h"
#include "Oktra_Databasing.h"

namespace Oktra {

template <class Interface, class Client>
class RemoteSideClientHead : public Interface {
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
    UUId blobStreamCreate(const BlobLayout& layout, uint64_t size) override;
    void blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size, uint64_t offset) override;
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override;
    void blobStreamDelete(const UUId& streamId) override;
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) override;
    void writeBlob(const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset) override;
    bool freezeBlob(const BlobId& blobId) override;
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) override;

private:
    Client& self() { return static_cast<Client&>(*this); }
};

template <class Client>
class DatabasingRemoteSideClient : public RemoteSideClientHead<Databasing, Client> {
public:
    BlobId createBlob(const BlobLayout& layout, const Blob& blob) override;
    bool delBlob(const BlobId& blobId) override;
    std::shared_ptr<ValueSet> keys(const AttachmentPtr& attachment) override;
    bool has(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;
    std::shared_ptr<ValueOptional> get(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;
    bool set(const AttachmentPtr& attachment, const ValueKeyPtr& key, const std::shared_ptr<Value>& document) override;
    bool del(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;

private:
    Client& self() { return static_cast<Client&>(*this); }
};

template <class Client>
class CommitDatabasingRemoteSideClient : public RemoteSideClientHead<CommitDatabasing, Client> {
public:
    bool createBlob(const BlobId& blobId, const BlobLayout& layout, const Blob& blob) override;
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

private:
    Client& self() { return static_cast<Client&>(*this); }
};

}  // namespace Oktra
