#include "Oktra_SQLiteTableCommit.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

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

// The heads by a pass over the commits.
constexpr const char* headsStatement =
    "SELECT commit_id FROM ox_commit AS c WHERE NOT EXISTS (SELECT 1 FROM ox_commit WHERE parent_id = c.commit_id) "
    "AND NOT EXISTS (SELECT 1 FROM ox_commit WHERE target_id = c.commit_id AND type = 3)";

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

namespace {

// The id a first commit follows, as the rows hold it.
#define OKTRA_NO_COMMIT "'0000000000000000000000000000000000000000'"
// Whether the commit `id` (an expression over the trigger's row) is a head now: a row, no child,
// no merge aimed at it.
#define OKTRA_IS_HEAD(id)                                   \
    "EXISTS (SELECT 1 FROM ox_commit WHERE commit_id = " id \
    ") AND NOT EXISTS (SELECT 1 FROM ox_commit WHERE "      \
    "parent_id = " id ") AND NOT EXISTS (SELECT 1 FROM ox_commit WHERE target_id = " id " AND type = 3)"
// The head of `id` as the rows make it now.
#define OKTRA_HEAD_AGAIN(id)                           \
    "DELETE FROM ox_commit_head WHERE commit_id = " id \
    ";"                                                \
    "INSERT OR IGNORE INTO ox_commit_head (commit_id) SELECT " id " WHERE " OKTRA_IS_HEAD(id) ";"
// The generation of `id` and of every commit above it that has one leave together: each of
// those counted `id`'s. The walk goes through commits that have one only, so that the rows of a
// deletion of many commits are walked once in all.
#define OKTRA_GENERATIONS_GONE(id)                                                                             \
    "DELETE FROM ox_commit_generation WHERE commit_id IN (WITH RECURSIVE above(id) AS (SELECT " id             \
    " UNION "                                                                                                  \
    "SELECT c.commit_id FROM above JOIN ox_commit AS c ON c.parent_id = above.id "                             \
    "JOIN ox_commit_generation AS g ON g.commit_id = c.commit_id UNION SELECT c.commit_id FROM above JOIN "    \
    "ox_commit AS c ON c.target_id = above.id AND c.type = 3 JOIN ox_commit_generation AS g ON g.commit_id = " \
    "c.commit_id) SELECT id FROM above);"

// What the graph tables are made of; their presence, every name of it.
constexpr const char* graphNames[] = {"ox_commit_head", "ox_commit_generation", "ox_commit_graph_insert",
                                      "ox_commit_graph_delete", "ox_commit_graph_update"};

constexpr const char* graphSchema =
    "CREATE TABLE IF NOT EXISTS ox_commit_head (commit_id TEXT PRIMARY KEY) STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS ox_commit_generation (commit_id TEXT PRIMARY KEY, generation INTEGER NOT NULL) "
    "STRICT, WITHOUT ROWID;"
    // A new row: what it follows is no head any more (a disable or enable leaves its target one),
    // it is one unless its children came first, and its generation is known when those of the
    // commits it follows are. One statement each, a plain commit's generation one look-up (and an
    // insert that reads no table it writes): the id first commits follow has the generation 0,
    // and a commit of a type no walk follows counts its parent's too, which only makes it greater.
    "CREATE TRIGGER IF NOT EXISTS ox_commit_graph_insert AFTER INSERT ON ox_commit BEGIN "
    "DELETE FROM ox_commit_head WHERE commit_id = NEW.parent_id OR (NEW.type = 3 AND commit_id = NEW.target_id);"
    "INSERT OR IGNORE INTO ox_commit_head (commit_id) SELECT NEW.commit_id WHERE NOT EXISTS (SELECT 1 FROM "
    "ox_commit WHERE parent_id = NEW.commit_id) AND NOT EXISTS (SELECT 1 FROM ox_commit WHERE target_id = "
    "NEW.commit_id AND type = 3);"
    // A missing generation makes the greatest null, which the table refuses and IGNORE skips. No
    // row of the new id is there: the deletion of a commit takes its generation.
    "INSERT OR IGNORE INTO ox_commit_generation (commit_id, generation) VALUES (NEW.commit_id, 1 + max((SELECT "
    "generation FROM ox_commit_generation WHERE commit_id = NEW.parent_id), CASE WHEN NEW.type = 3 THEN (SELECT "
    "generation FROM ox_commit_generation WHERE commit_id = NEW.target_id) ELSE 0 END));"
    "END;"
    "CREATE TRIGGER IF NOT EXISTS ox_commit_graph_delete AFTER DELETE ON ox_commit BEGIN "
    OKTRA_HEAD_AGAIN("OLD.commit_id") OKTRA_HEAD_AGAIN("OLD.parent_id") OKTRA_HEAD_AGAIN("OLD.target_id")
    OKTRA_GENERATIONS_GONE("OLD.commit_id")
    "END;"
    // Rows are not changed by this library; a writer that changes what one follows leaves the
    // heads exact and the commits above it without generation.
    "CREATE TRIGGER IF NOT EXISTS ox_commit_graph_update AFTER UPDATE OF commit_id, parent_id, type, target_id ON "
    "ox_commit BEGIN "
    OKTRA_HEAD_AGAIN("OLD.commit_id") OKTRA_HEAD_AGAIN("OLD.parent_id") OKTRA_HEAD_AGAIN("OLD.target_id")
    OKTRA_HEAD_AGAIN("NEW.commit_id") OKTRA_HEAD_AGAIN("NEW.parent_id") OKTRA_HEAD_AGAIN("NEW.target_id")
    OKTRA_GENERATIONS_GONE("OLD.commit_id") OKTRA_GENERATIONS_GONE("NEW.commit_id")
    "END;";

bool hasGraphTables(SQLite& sqlite) {
    static const std::string query = [] {
        std::string text = "SELECT count(*) FROM sqlite_master WHERE name IN (";
        for (const char* name : graphNames) text += std::string(text.back() == '(' ? "'" : ", '") + name + "'";
        return text + ")";
    }();
    SQLiteStatement statement(sqlite, query.c_str());
    return statement.step() && statement.columnInt64(0) == static_cast<int64_t>(std::size(graphNames));
}

// The generations of the commits of a file written before the table, in one pass over the rows:
// each commit once every commit it follows has its own, so that no walk descends the history.
void fillGenerations(SQLite& sqlite) {
    struct Row {
        CommitId id;
        CommitId follows[2];
        int64_t generation = 0;
        // The commits it follows that have no generation yet.
        uint8_t waiting = 0;
    };
    std::vector<Row> rows;
    {
        SQLiteStatement statement(sqlite, "SELECT commit_id, parent_id, type, target_id FROM ox_commit");
        while (statement.step()) {
            Row row;
            row.id = statement.columnCommitId(0);
            row.follows[0] = statement.columnCommitId(1);
            if (statement.columnInt32(2) == static_cast<int32_t>(CommitType::Merge))
                row.follows[1] = statement.columnCommitId(3);
            rows.push_back(row);
        }
    }
    std::unordered_map<CommitId, size_t, CommitIdHash> indexOf;
    indexOf.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) indexOf.emplace(rows[i].id, i);
    // Who waits for whom: a commit not in the file is never ready, nor what waits for it.
    std::unordered_multimap<size_t, size_t> waiters;
    std::vector<size_t> ready;
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t followed[2];
        uint8_t count = 0;
        bool missing = false;
        for (const CommitId& follows : rows[i].follows) {
            if (!follows.isValid()) continue;
            const auto found = indexOf.find(follows);
            if (found == indexOf.end())
                missing = true;
            else
                followed[count++] = found->second;
        }
        if (missing) continue;
        rows[i].waiting = count;
        for (uint8_t k = 0; k < count; ++k) waiters.emplace(followed[k], i);
        if (count == 0) ready.push_back(i);
    }
    SQLiteStatement insert(sqlite, "INSERT OR REPLACE INTO ox_commit_generation (commit_id, generation) VALUES (?, ?)");
    while (!ready.empty()) {
        const size_t i = ready.back();
        ready.pop_back();
        Row& row = rows[i];
        row.generation = 1;
        for (const CommitId& follows : row.follows)
            if (follows.isValid()) row.generation = std::max(row.generation, rows[indexOf.at(follows)].generation + 1);
        insert.reset();
        insert.bindCommitId(1, row.id);
        insert.bindInt64(2, row.generation);
        insert.step();
        const auto [first, last] = waiters.equal_range(i);
        for (auto it = first; it != last; ++it)
            if (--rows[it->second].waiting == 0) ready.push_back(it->second);
    }
}

}  // namespace

bool createGraphTables(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("createGraphTables"));
    if (sqlite->isReadOnly()) return hasGraphTables(*sqlite);
    createIndexes(sqlite);
    if (hasGraphTables(*sqlite)) return true;
    // Looked at again under the write lock: another connection may have made them meanwhile.
    SQLiteSavepoint step(*sqlite);
    if (!hasGraphTables(*sqlite)) {
        sqlite->exec(graphSchema);
        sqlite->exec(
            "DELETE FROM ox_commit_head; DELETE FROM ox_commit_generation; INSERT INTO ox_commit_generation "
            "(commit_id, generation) VALUES (" OKTRA_NO_COMMIT ", 0)");
        sqlite->exec(std::string("INSERT INTO ox_commit_head (commit_id) ") + headsStatement);
        fillGenerations(*sqlite);
    }
    step.release();
    return true;
}

#undef OKTRA_GENERATIONS_GONE
#undef OKTRA_HEAD_AGAIN
#undef OKTRA_IS_HEAD
#undef OKTRA_NO_COMMIT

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
    return idsOf(*sqlite, headsStatement, nullptr);
}

CommitIdSet keptHeadCommitIds(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("keptHeadCommitIds"));
    return idsOf(*sqlite, "SELECT commit_id FROM ox_commit_head", nullptr);
}

std::optional<int64_t> commitGeneration(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId) {
    sqlite->checkOpened(component(), locationOf("commitGeneration"));
    SQLiteStatement statement(*sqlite, "SELECT generation FROM ox_commit_generation WHERE commit_id=?");
    bindId(statement, 1, commitId);
    if (!statement.step()) return std::nullopt;
    return statement.columnInt64(0);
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
