#pragma once
// A key/value database over one SQLite file (or an in-memory database): documents by attachment
// and key in ox_attachment, blobs in ox_blob, the file's description in ox_metadata. Every
// request is checked against the definitions the file carries, decoded once and kept; every
// mutation needs a transaction the caller has begun; a document that refers to a blob the file
// does not hold complete and frozen is refused. The operations it shares with the commit
// database's file are SQLiteDriverHead's.

#include <filesystem>
#include <memory>
#include <string>

#include "Oktra_Databasing.h"
#include "Oktra_SQLiteDriverHead.h"

namespace Oktra {

class DatabaseSQLite final : public SQLiteDriverHead<Databasing, DatabaseSQLite> {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<Databasing> create(const std::filesystem::path& path, const std::string& documentation);
    static std::shared_ptr<Databasing> createInMemory();
    static std::shared_ptr<Databasing> open(const std::filesystem::path& path, bool readOnly);
    static bool isCompatible(const std::filesystem::path& path);
    static std::shared_ptr<DatabaseSQLite> make(std::shared_ptr<SQLite> sqlite,
                                                std::shared_ptr<StreamCodecInstancing> codec,
                                                std::shared_ptr<const Definitions> definitions, bool inMemory = false);

    BlobId createBlob(const BlobLayout& layout, const Blob& blob) override;
    bool delBlob(const BlobId& blobId) override;
    std::shared_ptr<ValueSet> keys(const AttachmentPtr& attachment) override;
    bool has(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;
    std::shared_ptr<ValueOptional> get(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;
    bool set(const AttachmentPtr& attachment, const ValueKeyPtr& key, const std::shared_ptr<Value>& document) override;
    bool del(const AttachmentPtr& attachment, const ValueKeyPtr& key) override;

    // Through make() only.
    DatabaseSQLite(Private, std::shared_ptr<SQLite> sqlite, std::shared_ptr<StreamCodecInstancing> codec,
                   std::shared_ptr<const Definitions> definitions, bool inMemory);

private:
    friend class SQLiteDriverHead<Databasing, DatabaseSQLite>;
    static const std::string& component();
    static const SQLiteDriverPoints points;
    void before(DatabasingOperation operation) const;

    struct KeyRow;
    KeyRow checkKey(const char* location, const AttachmentPtr& attachment, const ValueKeyPtr& key,
                    const std::shared_ptr<Value>* document) const;
};

}  // namespace Oktra
