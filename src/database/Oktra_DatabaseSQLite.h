#pragma once
// A key/value database over one SQLite file (or an in-memory database): documents by attachment
// and key in ox_attachment, blobs in ox_blob, the file's description in ox_metadata. Every
// request is checked against the definitions the file carries; every mutation needs a
// transaction the caller has begun; a document that refers to a blob the file does not hold
// complete and frozen is refused.

#include <filesystem>
#include <memory>
#include <string>

#include "Oktra_Databasing.h"

namespace Oktra {

class SQLite;
class StreamCodecInstancing;

class DatabaseSQLite final : public Databasing {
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

    OKTRA_DATABASING_OPERATIONS(OKTRA_DECLARE_OVERRIDE_OPERATION)

    const std::shared_ptr<SQLite>& sqlite() const { return sqlite_; }
    bool inMemory() const { return inMemory_; }

    // Through make() only.
    DatabaseSQLite(Private, std::shared_ptr<SQLite> sqlite, std::shared_ptr<StreamCodecInstancing> codec,
                   std::shared_ptr<const Definitions> definitions, bool inMemory);

private:
    void checkTransaction(const char* location) const;
    struct KeyRow;
    KeyRow checkKey(const char* location, const AttachmentPtr& attachment, const ValueKeyPtr& key,
                    const std::shared_ptr<Value>* document) const;

    std::shared_ptr<SQLite> sqlite_;
    std::shared_ptr<StreamCodecInstancing> codec_;
    std::shared_ptr<const Definitions> definitions_;
    const bool inMemory_;
};

}  // namespace Oktra
