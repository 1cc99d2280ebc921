// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// A commit database driver that forwards every operation to another, each call between
// enter(operation) and leave(): the base of the test drivers that count, journal, fail or alter
// calls.

#include <memory>
#include <utility>

#include "Oktra_CommitDatabasing.h"

namespace Oktra::TestSupport {

class CommitDatabasingRelay : public CommitDatabasing {
public:
    explicit CommitDatabasingRelay(std::shared_ptr<CommitDatabasing> driver) : inner(std::move(driver)) {}

    void close() override {
        enter("close");
        inner->close();
        leave();
    }
    bool isClosed() override {
        enter("isClosed");
        auto answer = inner->isClosed();
        leave();
        return answer;
    }
    void beginTransaction(int32_t mode) override {
        enter("beginTransaction");
        inner->beginTransaction(mode);
        leave();
    }
    void commit() override {
        enter("commit");
        inner->commit();
        leave();
    }
    void rollback() override {
        enter("rollback");
        inner->rollback();
        leave();
    }
    bool inTransaction() override {
        enter("inTransaction");
        auto answer = inner->inTransaction();
        leave();
        return answer;
    }
    int64_t dataVersion() override {
        enter("dataVersion");
        auto answer = inner->dataVersion();
        leave();
        return answer;
    }
    std::filesystem::path path() override {
        enter("path");
        auto answer = inner->path();
        leave();
        return answer;
    }
    std::string codecName() override {
        enter("codecName");
        auto answer = inner->codecName();
        leave();
        return answer;
    }
    UUId uuid() override {
        enter("uuid");
        auto answer = inner->uuid();
        leave();
        return answer;
    }
    std::string documentation() override {
        enter("documentation");
        auto answer = inner->documentation();
        leave();
        return answer;
    }
    std::shared_ptr<const Definitions> definitions() override {
        enter("definitions");
        auto answer = inner->definitions();
        leave();
        return answer;
    }
    Definitions::ExtendInfo extendDefinitions(const std::shared_ptr<const Definitions>& definitions) override {
        enter("extendDefinitions");
        auto answer = inner->extendDefinitions(definitions);
        leave();
        return answer;
    }
    std::string definitionsHexDigest() override {
        enter("definitionsHexDigest");
        auto answer = inner->definitionsHexDigest();
        leave();
        return answer;
    }
    std::shared_ptr<const BlobStatistics> blobStatistics() override {
        enter("blobStatistics");
        auto answer = inner->blobStatistics();
        leave();
        return answer;
    }
    BlobIdSet blobIds() override {
        enter("blobIds");
        auto answer = inner->blobIds();
        leave();
        return answer;
    }
    std::shared_ptr<const BlobInfo> blobInfo(const BlobId& blobId) override {
        enter("blobInfo");
        auto answer = inner->blobInfo(blobId);
        leave();
        return answer;
    }
    BlobInfos blobInfos(const BlobIdSet& blobIds) override {
        enter("blobInfos");
        auto answer = inner->blobInfos(blobIds);
        leave();
        return answer;
    }
    std::optional<Blob> blob(const BlobId& blobId) override {
        enter("blob");
        auto answer = inner->blob(blobId);
        leave();
        return answer;
    }
    void blobRead(int64_t rowId, void* destination, uint64_t size) override {
        enter("blobRead");
        inner->blobRead(rowId, destination, size);
        leave();
    }
    bool createBlob(const BlobId& blobId, const BlobLayout& layout, const Blob& blob) override {
        enter("createBlob");
        auto answer = inner->createBlob(blobId, layout, blob);
        leave();
        return answer;
    }
    UUId blobStreamCreate(const BlobLayout& layout, uint64_t size) override {
        enter("blobStreamCreate");
        auto answer = inner->blobStreamCreate(layout, size);
        leave();
        return answer;
    }
    void blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size, uint64_t offset) override {
        enter("blobStreamWrite");
        inner->blobStreamWrite(streamId, bytes, size, offset);
        leave();
    }
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override {
        enter("blobStreamClose");
        inner->blobStreamClose(streamId, blobId);
        leave();
    }
    void blobStreamDelete(const UUId& streamId) override {
        enter("blobStreamDelete");
        inner->blobStreamDelete(streamId);
        leave();
    }
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) override {
        enter("createZeroBlob");
        auto answer = inner->createZeroBlob(blobId, layout, size);
        leave();
        return answer;
    }
    void writeBlob(const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset) override {
        enter("writeBlob");
        inner->writeBlob(blobId, bytes, size, offset);
        leave();
    }
    bool freezeBlob(const BlobId& blobId) override {
        enter("freezeBlob");
        auto answer = inner->freezeBlob(blobId);
        leave();
        return answer;
    }
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) override {
        enter("readBlob");
        inner->readBlob(blobId, destination, size, offset);
        leave();
    }
    BlobIdSet unknownBlobIds(const BlobIdSet& blobIds) override {
        enter("unknownBlobIds");
        auto answer = inner->unknownBlobIds(blobIds);
        leave();
        return answer;
    }
    BlobDatas blobDatas(const BlobIdSet& blobIds) override {
        enter("blobDatas");
        auto answer = inner->blobDatas(blobIds);
        leave();
        return answer;
    }
    BlobIdSet createBlobs(const BlobDatas& blobDatas) override {
        enter("createBlobs");
        auto answer = inner->createBlobs(blobDatas);
        leave();
        return answer;
    }
    CommitIdSet commitIds() override {
        enter("commitIds");
        auto answer = inner->commitIds();
        leave();
        return answer;
    }
    CommitIdSet headCommitIds() override {
        enter("headCommitIds");
        auto answer = inner->headCommitIds();
        leave();
        return answer;
    }
    CommitIdSet childrenCommitIds(const CommitId& commitId) override {
        enter("childrenCommitIds");
        auto answer = inner->childrenCommitIds(commitId);
        leave();
        return answer;
    }
    CommitIdSet nephewCommitIds(const CommitId& commitId) override {
        enter("nephewCommitIds");
        auto answer = inner->nephewCommitIds(commitId);
        leave();
        return answer;
    }
    std::optional<CommitId> firstCommitId() override {
        enter("firstCommitId");
        auto answer = inner->firstCommitId();
        leave();
        return answer;
    }
    std::optional<CommitId> lastCommitId() override {
        enter("lastCommitId");
        auto answer = inner->lastCommitId();
        leave();
        return answer;
    }
    bool commitExists(const CommitId& commitId) override {
        enter("commitExists");
        auto answer = inner->commitExists(commitId);
        leave();
        return answer;
    }
    CommitHeaderPtr commitHeader(const CommitId& commitId) override {
        enter("commitHeader");
        auto answer = inner->commitHeader(commitId);
        leave();
        return answer;
    }
    bool createCommitData(const CommitDataPtr& commitData) override {
        enter("createCommitData");
        auto answer = inner->createCommitData(commitData);
        leave();
        return answer;
    }
    CommitDataPtr commitData(const CommitId& commitId) override {
        enter("commitData");
        auto answer = inner->commitData(commitId);
        leave();
        return answer;
    }
    CommitDatas commitDataAll() override {
        enter("commitDataAll");
        auto answer = inner->commitDataAll();
        leave();
        return answer;
    }
    CommitDatas commitDatas(const CommitIdSet& commitIds) override {
        enter("commitDatas");
        auto answer = inner->commitDatas(commitIds);
        leave();
        return answer;
    }
    void deleteCommit(const CommitId& commitId) override {
        enter("deleteCommit");
        inner->deleteCommit(commitId);
        leave();
    }
    void resetCommits() override {
        enter("resetCommits");
        inner->resetCommits();
        leave();
    }
    std::shared_ptr<const CommitSyncData> commitSyncData(const CommitIdSet& commitIds) override {
        enter("commitSyncData");
        auto answer = inner->commitSyncData(commitIds);
        leave();
        return answer;
    }
    std::optional<int64_t> commitGeneration(const CommitId& commitId) override {
        enter("commitGeneration");
        auto answer = inner->commitGeneration(commitId);
        leave();
        return answer;
    }

    std::shared_ptr<CommitDatabasing> inner;

protected:
    // Before the call, with the operation's name; may throw, and the call is not made.
    virtual void enter(const char* operation) { static_cast<void>(operation); }
    // After a call that returned, before its answer is.
    virtual void leave() {}
};

}  // namespace Oktra::TestSupport
