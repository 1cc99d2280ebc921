#include "Oktra_SQLiteTableCommit.h"

#include "Oktra_Constants.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteStatement.h"

namespace Oktra::SQLiteTableCommit {

namespace {

const std::string& component() {
    return Components::SQLiteTableCommit;
}
std::string locationOf(const char* operation) {
    return std::string("Oktra::SQLiteTableCommit::") + operation;
}

void bindId(SQLiteStatement& statement, int index, const CommitId& id) {
    statement.bindCommitId(index, id);
}

CommitIdSet idsOf(SQLiteStatement& statement) {
    CommitIdSet ids;
    while (statement.step()) ids.insert(statement.columnCommitId(0));
    return ids;
}

CommitIdSet idsOf(SQLite& sqlite, const char* sql, const CommitId* bound) {
    SQLiteStatement statement(sqlite, sql);
    if (bound != nullptr) bindId(statement, 1, *bound);
    return idsOf(statement);
}

std::optional<CommitId> firstOf(SQLite& sqlite, const char* sql) {
    SQLiteStatement statement(sqlite, sql);
    if (!statement.step()) return std::nullopt;
    return statement.columnCommitId(0);
}

// The header columns from `first` on: parent, timestamp, label, type, target.
CommitHeaderPtr headerAt(const SQLiteStatement& statement, int first, const CommitId& commitId) {
    return CommitHeader::make(commitId, statement.columnCommitId(first), statement.columnDouble(first + 1),
                              statement.columnText(first + 2), statement.columnInt32(first + 3),
                              statement.columnCommitId(first + 4));
}

Blob bytesAt(const SQLiteStatement& statement, int index) {
    const std::string_view bytes = statement.columnBytes(index);
    return Blob(bytes.begin(), bytes.end());
}

constexpr const char* commitDataStatement =
    "SELECT rowId, parent_id, timestamp, label, type, target_id, data FROM ox_commit WHERE commit_id=?";

CommitDataPtr commitDataOf(SQLiteStatement& statement, const CommitId& commitId) {
    statement.reset();
    bindId(statement, 1, commitId);
    if (!statement.step()) return nullptr;
    return CommitData::make(headerAt(statement, 1, commitId), bytesAt(statement, 6));
}

}  // namespace

void createTable(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("createTable"));
    sqlite->exec(
        "CREATE TABLE IF NOT EXISTS ox_commit (commit_id TEXT PRIMARY KEY, parent_id TEXT, timestamp REAL, label "
        "TEXT, type INTEGER, target_id TEXT, data BLOB) STRICT");
    createIndexes(sqlite);
}

void createIndexes(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("createIndexes"));
    if (sqlite->isReadOnly()) return;
    sqlite->exec(
        "CREATE INDEX IF NOT EXISTS ox_commit_parent ON ox_commit (parent_id);"
        // Only merges are looked up by target: the index holds them alone and costs the other
        // commits nothing.
        "CREATE INDEX IF NOT EXISTS ox_commit_merge_target ON ox_commit (target_id) WHERE type = 3;"
        "CREATE INDEX IF NOT EXISTS ox_commit_timestamp ON ox_commit (timestamp)");
}

bool hasTables(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("hasTables"));
    const auto names = sqlite->tables();
    return names.count("ox_metadata") != 0 && names.count("ox_blob") != 0 && names.count("ox_commit") != 0;
}

CommitIdSet commitIds(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("commitIds"));
    return idsOf(*sqlite, "SELECT commit_id FROM ox_commit", nullptr);
}

CommitIdSet headCommitIds(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("headCommitIds"));
    // Each commit is looked up in the parent and target indexes: no set of the whole history.
    return idsOf(*sqlite,
                 "SELECT commit_id FROM ox_commit AS c WHERE NOT EXISTS (SELECT 1 FROM ox_commit WHERE parent_id = "
                 "c.commit_id) AND NOT EXISTS (SELECT 1 FROM ox_commit WHERE target_id = c.commit_id AND type = 3)",
                 nullptr);
}

bool isHead(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId) {
    sqlite->checkOpened(component(), locationOf("isHead"));
    SQLiteStatement statement(*sqlite,
                              "SELECT EXISTS (SELECT 1 FROM ox_commit WHERE commit_id = ?1) AND NOT EXISTS (SELECT 1 "
                              "FROM ox_commit WHERE parent_id = ?1) AND NOT EXISTS (SELECT 1 FROM ox_commit WHERE "
                              "target_id = ?1 AND type = 3)");
    bindId(statement, 1, commitId);
    return statement.step() && statement.columnInt32(0) != 0;
}

CommitIdSet childrenCommitIds(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId) {
    sqlite->checkOpened(component(), locationOf("commitIds"));
    return idsOf(*sqlite, "SELECT commit_id FROM ox_commit WHERE parent_id=?", &commitId);
}

CommitIdSet nephewCommitIds(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId) {
    sqlite->checkOpened(component(), locationOf("commitIds"));
    return idsOf(*sqlite, "SELECT commit_id FROM ox_commit WHERE target_id=? AND type=3", &commitId);
}

std::optional<CommitId> firstCommitId(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("commitIds"));
    // The first insertion is the earliest row of a commit without parent; rows keep their
    // order through a vacuum, their numbers need not.
    return firstOf(*sqlite,
                   "SELECT commit_id FROM ox_commit WHERE parent_id='0000000000000000000000000000000000000000' ORDER "
                   "BY rowid LIMIT 1");
}

std::optional<CommitId> lastCommitId(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("commitIds"));
    return firstOf(*sqlite, "SELECT commit_id FROM ox_commit ORDER by timestamp DESC LIMIT 1");
}

bool commitExists(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId) {
    sqlite->checkOpened(component(), locationOf("commitExists"));
    SQLiteStatement statement(*sqlite, "SELECT 1 FROM ox_commit WHERE commit_id=?");
    bindId(statement, 1, commitId);
    return statement.step();
}

CommitHeaderPtr commitHeader(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId) {
    sqlite->checkOpened(component(), locationOf("commitHeader"));
    SQLiteStatement statement(*sqlite,
                              "SELECT parent_id, timestamp, label, type, target_id FROM ox_commit WHERE commit_id=?");
    bindId(statement, 1, commitId);
    if (!statement.step()) return nullptr;
    return headerAt(statement, 0, commitId);
}

std::vector<CommitHeaderPtr> commitHeaders(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("commitHeaders"));
    SQLiteStatement statement(*sqlite, "SELECT commit_id, parent_id, timestamp, label, type, target_id FROM ox_commit");
    std::vector<CommitHeaderPtr> headers;
    while (statement.step()) headers.push_back(headerAt(statement, 1, statement.columnCommitId(0)));
    return headers;
}

CommitDataPtr commitData(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId) {
    sqlite->checkOpened(component(), locationOf("commitData"));
    SQLiteStatement statement(*sqlite, commitDataStatement);
    return commitDataOf(statement, commitId);
}

CommitDatas commitDatas(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("commitDatas"));
    SQLiteStatement statement(
        *sqlite, "SELECT rowId, commit_id, parent_id, timestamp, label, type, target_id, data FROM ox_commit");
    CommitDatas result;
    while (statement.step())
        result.push_back(CommitData::make(headerAt(statement, 2, statement.columnCommitId(1)), bytesAt(statement, 7)));
    return result;
}

CommitDatas commitDatas(const std::shared_ptr<SQLite>& sqlite, const CommitIdSet& commitIds) {
    sqlite->checkOpened(component(), locationOf("commitDatas"));
    SQLiteReadScope scope(*sqlite, commitIds.size());
    CommitDatas result;
    {
        SQLiteStatement statement(*sqlite, commitDataStatement);
        for (const CommitId& commitId : commitIds)
            if (auto found = commitDataOf(statement, commitId)) result.push_back(std::move(found));
    }
    scope.release();
    return result;
}

// The bytes of a row: length() of a blob is read from the record's header, without the data's
// pages; a label's length counts characters, its cast counts bytes. The 12 are the timestamp and
// the type.
#define OKTRA_COMMIT_ROW_BYTES                                                                      \
    "ifnull(length(commit_id), 0) + ifnull(length(parent_id), 0) + ifnull(length(target_id), 0) + " \
    "ifnull(length(CAST(label AS BLOB)), 0) + ifnull(length(data), 0) + 12"

uint64_t storedBytes(const std::shared_ptr<SQLite>& sqlite, const CommitIdSet* commitIds) {
    sqlite->checkOpened(component(), locationOf("storedBytes"));
    if (commitIds == nullptr) {
        SQLiteStatement statement(*sqlite, "SELECT total(" OKTRA_COMMIT_ROW_BYTES ") FROM ox_commit");
        return statement.step() ? static_cast<uint64_t>(statement.columnDouble(0)) : 0;
    }
    SQLiteReadScope scope(*sqlite, commitIds->size());
    uint64_t total = 0;
    {
        SQLiteStatement statement(*sqlite, "SELECT " OKTRA_COMMIT_ROW_BYTES " FROM ox_commit WHERE commit_id=?");
        for (const CommitId& commitId : *commitIds) {
            statement.reset();
            bindId(statement, 1, commitId);
            if (statement.step()) total += static_cast<uint64_t>(statement.columnInt64(0));
        }
    }
    scope.release();
    return total;
}
#undef OKTRA_COMMIT_ROW_BYTES

bool createCommitData(const std::shared_ptr<SQLite>& sqlite, const CommitData& commitData) {
    static const std::string location = locationOf("createCommitData");
    sqlite->checkOpened(component(), location);
    const Blob& data = commitData.data();
    if (data.size() > sqlite->rowLimit())
        throw DatabaseErrors::documentTooLarge(component(), location, data.size(), sqlite->rowLimit());
    const CommitHeader& header = *commitData.header();
    // Bound without copies, so they outlive the statement's step.
    const CommitId::Text ids[] = {header.commitId().text(), header.parentId().text(), header.targetId().text()};
    const auto text = [](const CommitId::Text& digits) { return std::string_view(digits.data(), digits.size()); };
    // The row and its data in one statement: no commit is ever seen with zero-filled data.
    SQLiteStatement statement(*sqlite,
                              "INSERT OR IGNORE INTO ox_commit (commit_id, parent_id, timestamp, label, type, "
                              "target_id, data) VALUES (?,?,?,?,?,?,?)");
    statement.bindTextStatic(1, text(ids[0]));
    statement.bindTextStatic(2, text(ids[1]));
    statement.bindDouble(3, header.timestamp());
    statement.bindTextStatic(4, header.label());
    statement.bindInt32(5, header.type());
    statement.bindTextStatic(6, text(ids[2]));
    statement.bindBlobStatic(7, data.data(), data.size());
    statement.step();
    return sqlite->changes() != 0;
}

void deleteCommit(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId) {
    sqlite->checkOpened(component(), locationOf("deleteCommit"));
    SQLiteStatement statement(*sqlite, "DELETE FROM ox_commit WHERE commit_id = ?");
    bindId(statement, 1, commitId);
    statement.step();
}

void resetCommits(const std::shared_ptr<SQLite>& sqlite) {
    const auto first = firstCommitId(sqlite);
    if (!first) return;
    SQLiteStatement statement(*sqlite, "DELETE FROM ox_commit WHERE commit_id != ?");
    bindId(statement, 1, *first);
    statement.step();
}

}  // namespace Oktra::SQLiteTableCommit
