#pragma once
// The key/value database that Python programs use: one Databasing driver, local or remote, seen
// as an AttachmentGetting and a BlobGetting, with the client side of blob streams. What it hands
// to the driver unchanged is DatabaseForwarders', generated from the operation description.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_DatabaseForwarders.h"

namespace Oktra {

class BlobStream;

class Database final : public DatabaseForwarders {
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

    // True for an in-memory database.
    bool inMemory() const;

    std::shared_ptr<BlobStream> blobStreamCreate(const BlobLayout& layout, uint64_t size);
    // Writes and hashes the bytes; on a failure the stream is closed and its rows deleted.
    void blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const void* bytes, uint64_t size);
    // The id of the whole blob, now stored frozen; on a failure the stream's rows are deleted.
    BlobId blobStreamClose(const std::shared_ptr<BlobStream>& stream);

    // Through make() only.
    Database(Private, std::shared_ptr<Databasing> databasing);
};

}  // namespace Oktra
