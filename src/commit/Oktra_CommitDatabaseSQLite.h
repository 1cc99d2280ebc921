#pragma once
// A commit database over one SQLite file (or an in-memory database): commits in ox_commit,
// blobs in ox_blob, the file's description in ox_metadata. Runs in SQLite's autocommit mode
// unless the caller begins a transaction. The definitions are read from the file at each call.
//
// The heads are kept between calls: own writes update them, and a change committed by another
// connection (the file's data version) has them computed again.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Oktra_CommitDatabasing.h"

namespace Oktra {

class SQLite;
class StreamCodecInstancing;

class CommitDatabaseSQLite final : public CommitDatabasing {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<CommitDatabasing> create(const std::filesystem::path& path,
                                                    const std::string& documentation);
    static std::shared_ptr<CommitDatabasing> createInMemory();
    static std::shared_ptr<CommitDatabasing> open(const std::filesystem::path& path, bool readOnly);
    // False for a missing file, a file that is no SQLite database, or one without the tables.
    static bool isCompatible(const std::filesystem::path& path);

    OKTRA_COMMIT_DATABASING_OPERATIONS(OKTRA_DECLARE_OVERRIDE_OPERATION)
    void discardUnfinished(const std::vector<UUId>& streamIds, const BlobIdSet& reservations) override;

    // Every commit's header in one statement, for readers of the whole history.
    std::vector<CommitHeaderPtr> commitHeaderAll();

    const std::shared_ptr<SQLite>& sqlite() const { return sqlite_; }
    bool inMemory() const { return inMemory_; }

    // Through the factories only.
    CommitDatabaseSQLite(Private, std::shared_ptr<SQLite> sqlite, std::shared_ptr<StreamCodecInstancing> codec,
                         bool inMemory);

private:
    template <typename Write>
    auto guardHeads(Write write);

    std::shared_ptr<SQLite> sqlite_;
    std::shared_ptr<StreamCodecInstancing> codec_;
    const bool inMemory_;
    std::optional<CommitIdSet> heads_;
    int32_t headsDataVersion_ = 0;
};

}  // namespace Oktra
