#pragma once
// A commit database over one SQLite file (or an in-memory database): commits in ox_commit,
// blobs in ox_blob, the file's description in ox_metadata. Runs in SQLite's autocommit mode
// unless the caller begins a transaction. The definitions are read from the file at each call.
// The operations it shares with the key/value database's file are SQLiteDriverHead's.
//
// The heads are kept between calls: own writes update them, and a change committed by another
// connection (the file's data version) has them read again, from the table of heads the file
// keeps (SQLiteTableCommit), or for a read-only file written before it, by a pass over the
// commits. Such a file has no generations either: commitGeneration answers none. A private
// in-memory database, which only this object writes, has neither table, whose upkeep each commit
// would pay: its heads are computed once and kept, its generations kept here as its commits are
// made (those of a transaction rolled back forgotten, those above a deleted commit too).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Oktra_CommitDatabasing.h"
#include "Oktra_SQLiteDriverHead.h"

namespace Oktra {

class CommitDatabaseSQLite final : public SQLiteDriverHead<CommitDatabasing, CommitDatabaseSQLite> {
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
    void discardUnfinished(const std::vector<UUId>& streamIds, const BlobIdSet& reservations) override;
    uint64_t storedCommitBytes(const CommitIdSet* commitIds) override;
    std::optional<int64_t> commitGeneration(const CommitId& commitId) override;

    // Every commit's header in one statement, for readers of the whole history.
    std::vector<CommitHeaderPtr> commitHeaderAll();

    // Through the factories only.
    CommitDatabaseSQLite(Private, std::shared_ptr<SQLite> sqlite, std::shared_ptr<StreamCodecInstancing> codec,
                         bool inMemory, bool graphTables);

private:
    friend class SQLiteDriverHead<CommitDatabasing, CommitDatabaseSQLite>;
    static const std::string& component();
    static const SQLiteDriverPoints points;
    void before(DatabasingOperation operation);

    template <typename Write>
    auto guardHeads(Write write);

    // The generation of a commit made by createCommitData, in memory.
    void keepGeneration(const CommitHeader& header);
    // The generations of the commit and of those above it, forgotten.
    void forgetGenerations(const CommitId& commitId);

    // Whether the file has the tables of heads and generations.
    const bool graphTables_;
    // The generations of a private in-memory database, and those its open transaction added.
    struct KeptGenerations {
        std::unordered_map<CommitId, int64_t, CommitIdHash> generations;
        std::vector<CommitId> unsettled;
    };
    std::optional<KeptGenerations> kept_;
    std::optional<CommitIdSet> heads_;
    int32_t headsDataVersion_ = 0;
};

}  // namespace Oktra
