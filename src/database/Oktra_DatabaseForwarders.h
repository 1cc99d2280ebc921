// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// The operations the Database facade forwards to its driver as they are, with the driver
// itself: the base of Database.

#include <memory>
#include <utility>

#include "Oktra_AttachmentGetting.h"
#include "Oktra_BlobGetting.h"
#include "Oktra_Databasing.h"

namespace Oktra {

class DatabaseForwarders : public AttachmentGetting, public BlobGetting {
public:
    void close() { databasing_->close(); }
    bool isClosed() { return databasing_->isClosed(); }
    void beginTransaction(int32_t mode) { databasing_->beginTransaction(mode); }
    void commit() { databasing_->commit(); }
    void rollback() { databasing_->rollback(); }
    bool inTransaction() { return databasing_->inTransaction(); }
    int64_t dataVersion() { return databasing_->dataVersion(); }
    std::filesystem::path path() { return databasing_->path(); }
    std::string codecName() { return databasing_->codecName(); }
    UUId uuid() { return databasing_->uuid(); }
    std::string documentation() { return databasing_->documentation(); }
    std::shared_ptr<const Definitions> definitions() const override { return databasing_->definitions(); }
    Definitions::ExtendInfo extendDefinitions(const std::shared_ptr<const Definitions>& definitions) {
        return databasing_->extendDefinitions(definitions);
    }
    std::string definitionsHexDigest() { return databasing_->definitionsHexDigest(); }
    std::shared_ptr<const BlobStatistics> blobStatistics() override { return databasing_->blobStatistics(); }
    BlobIdSet blobIds() override { return databasing_->blobIds(); }
    std::shared_ptr<const BlobInfo> blobInfo(const BlobId& blobId) override { return databasing_->blobInfo(blobId); }
    BlobInfos blobInfos(const BlobIdSet& blobIds) override { return databasing_->blobInfos(blobIds); }
    std::optional<Blob> blob(const BlobId& blobId) override { return databasing_->blob(blobId); }
    void blobRead(int64_t rowId, void* destination, uint64_t size) override {
        databasing_->blobRead(rowId, destination, size);
    }
    BlobId createBlob(const BlobLayout& layout, const Blob& blob) { return databasing_->createBlob(layout, blob); }
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) {
        databasing_->readBlob(blobId, destination, size, offset);
    }
    bool delBlob(const BlobId& blobId) { return databasing_->delBlob(blobId); }
    std::shared_ptr<ValueSet> keys(const AttachmentPtr& attachment) const override {
        return databasing_->keys(attachment);
    }
    bool has(const AttachmentPtr& attachment, const ValueKeyPtr& key) const override {
        return databasing_->has(attachment, key);
    }
    std::shared_ptr<ValueOptional> get(const AttachmentPtr& attachment, const ValueKeyPtr& key) const override {
        return databasing_->get(attachment, key);
    }
    bool set(const AttachmentPtr& attachment, const ValueKeyPtr& key, const std::shared_ptr<Value>& document) {
        return databasing_->set(attachment, key, document);
    }
    bool del(const AttachmentPtr& attachment, const ValueKeyPtr& key) { return databasing_->del(attachment, key); }

    // The driver's, for both faces.
    std::shared_ptr<CallLock> callLock() const override { return databasing_->callLock(); }

    const std::shared_ptr<Databasing>& databasing() const { return databasing_; }

protected:
    explicit DatabaseForwarders(std::shared_ptr<Databasing> databasing) : databasing_(std::move(databasing)) {}

    std::shared_ptr<Databasing> databasing_;
};

}  // namespace Oktra
