#pragma once
// The key/value database that Python programs use: one Databasing driver, local or remote, seen
// as an AttachmentGetting and a BlobGetting, with the client side of blob streams.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_AttachmentGetting.h"
#include "Oktra_BlobGetting.h"
#include "Oktra_Databasing.h"

namespace Oktra {

class BlobStream;

class Database final : public AttachmentGetting, public BlobGetting {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<Database> make(std::shared_ptr<Databasing> databasing);
    static std::shared_ptr<Database> create(const std::filesystem::path& path, const std::string& documentation);
    static std::shared_ptr<Database> createInMemory();
    static std::shared_ptr<Database> open(const std::filesystem::path& path, bool readOnly);
    static bool isCompatible(const std::filesystem::path& path);
    // Over a server's database (defined with the remote driver).
    static std::shared_ptr<Database> connect(const std::string& database, const std::string& host,
                                             const std::string& service);
    static std::shared_ptr<Database> connectLocal(const std::string& database, const std::filesystem::path& socketPath);
    static std::vector<std::string> databases(const std::string& host, const std::string& service);
    static std::vector<std::string> databasesLocal(const std::filesystem::path& socketPath);

    // Forwarded to the driver as they are.
    OKTRA_DATABASING_CONNECTION_OPERATIONS(OKTRA_DECLARE_FORWARD_OPERATION)
    OKTRA_DATABASING_EXTEND_OPERATIONS(OKTRA_DECLARE_FORWARD_OPERATION)
    OKTRA_DATABASING_BLOB_GETTING_OPERATIONS(OKTRA_DECLARE_FORWARD_OVERRIDE_OPERATION)
    OKTRA_DATABASING_CREATE_BLOB_OPERATION(OKTRA_DECLARE_FORWARD_OPERATION)
    void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) {
        databasing_->readBlob(blobId, destination, size, offset);
    }
    bool delBlob(const BlobId& blobId) { return databasing_->delBlob(blobId); }
    bool set(const AttachmentPtr& attachment, const ValueKeyPtr& key, const std::shared_ptr<Value>& document) {
        return databasing_->set(attachment, key, document);
    }
    bool del(const AttachmentPtr& attachment, const ValueKeyPtr& key) { return databasing_->del(attachment, key); }

    // AttachmentGetting
    std::shared_ptr<const Definitions> definitions() const override { return databasing_->definitions(); }
    std::shared_ptr<ValueSet> keys(const AttachmentPtr& attachment) const override {
        return databasing_->keys(attachment);
    }
    bool has(const AttachmentPtr& attachment, const ValueKeyPtr& key) const override {
        return databasing_->has(attachment, key);
    }
    std::shared_ptr<ValueOptional> get(const AttachmentPtr& attachment, const ValueKeyPtr& key) const override {
        return databasing_->get(attachment, key);
    }

    // The driver's, for both faces.
    std::shared_ptr<CallLock> callLock() const override { return databasing_->callLock(); }

    // True for an in-memory database.
    bool inMemory() const;
    const std::shared_ptr<Databasing>& databasing() const { return databasing_; }

    std::shared_ptr<BlobStream> blobStreamCreate(const BlobLayout& layout, uint64_t size);
    // Writes and hashes the bytes; on a failure the stream is closed and its rows deleted.
    void blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const void* bytes, uint64_t size);
    // The id of the whole blob, now stored frozen; on a failure the stream's rows are deleted.
    BlobId blobStreamClose(const std::shared_ptr<BlobStream>& stream);

    // Through make() only.
    Database(Private, std::shared_ptr<Databasing> databasing);

private:
    std::shared_ptr<Databasing> databasing_;
};

}  // namespace Oktra
