// In-memory databases: each is private to its connection, and answers every statement as the
// library's own in-memory mode answers it (results, errors, rollbacks, pragmas), over data that
// spans many chunks of the memory file and shrinks again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Oktra_SQLite.h"
#include "Oktra_SQLiteMemoryVfs.h"
#include "database_test_support.h"

using namespace Oktra;
using DatabaseTest::Peer;

namespace {

std::shared_ptr<SQLite> ourMemoryFile() {
    auto sqlite = SQLite::make("InMemory");
    sqlite->create(true);
    return sqlite;
}

// The library's own in-memory mode: the reference.
Peer libraryInMemory() {
    return Peer(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
}

// What one statement gives: its rows, or its result code and message when it fails.
std::vector<std::vector<std::string>> outcome(Peer& peer, const std::string& sql) {
    try {
        return peer.rows(sql);
    } catch (const std::exception& error) {
        return {{"error " + std::to_string(sqlite3_extended_errcode(peer.handle())), error.what()}};
    }
}

std::string rowsText(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (const auto& column : row) text += column.size() > 64 ? column.substr(0, 64) + "…" : column, text += '|';
        text += '\n';
    }
    return text;
}

}  // namespace

TEST(SQLiteMemory, AnswersAsTheLibrarysOwnInMemoryMode) {
    // Rows of about 600 bytes: 3000 of them fill about 30 chunks of the memory file.
    const std::string fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO t SELECT i, printf('%0600d', i) FROM n";
    const std::vector<std::string> script = {
        "PRAGMA journal_mode",
        "PRAGMA page_size",
        "PRAGMA max_page_count",
        "PRAGMA page_count",
        "CREATE TABLE t(n INTEGER PRIMARY KEY, v TEXT)",
        "CREATE INDEX tv ON t(v)",
        fill,
        "SELECT count(*), sum(length(v)), total(n) FROM t",
        "PRAGMA page_count",
        // A transaction that rewrites much of the file, rolled back.
        "BEGIN",
        "DELETE FROM t WHERE n % 3 = 0",
        "UPDATE t SET v = v || v WHERE n % 3 = 1",
        "SELECT count(*), sum(length(v)) FROM t",
        "ROLLBACK",
        "SELECT count(*), sum(length(v)), total(n) FROM t",
        "PRAGMA integrity_check",
        // Savepoints inside a transaction undo their own writes only.
        "BEGIN",
        "INSERT INTO t VALUES (5001, 'kept')",
        "SAVEPOINT s",
        "INSERT INTO t VALUES (5002, 'undone')",
        "ROLLBACK TO s",
        "RELEASE s",
        "COMMIT",
        "SELECT n, v FROM t WHERE n > 5000",
        // A statement that fails half way leaves nothing of itself.
        "INSERT INTO t SELECT n + 10000, v FROM t UNION ALL SELECT 1, 'duplicate'",
        "SELECT count(*) FROM t",
        // The file shrinks, and grows again.
        "DELETE FROM t WHERE n > 100",
        "VACUUM",
        "PRAGMA page_count",
        fill.substr(0, fill.find("INSERT")) + "INSERT INTO t SELECT i + 100000, printf('%0900d', i) FROM n",
        "SELECT count(*), sum(length(v)) FROM t",
        "PRAGMA integrity_check",
        // The page limit is reached the same way.
        "PRAGMA max_page_count = 2000",
        "INSERT INTO t SELECT n + 1000000, v || v FROM t",
        "SELECT count(*) FROM t",
        "PRAGMA integrity_check",
        "DROP TABLE t",
        "PRAGMA freelist_count",
    };
    auto sqlite = ourMemoryFile();
    Peer ours(sqlite->handle());
    Peer reference = libraryInMemory();
    for (const auto& sql : script) {
        SCOPED_TRACE(sql);
        const auto expected = outcome(reference, sql);
        EXPECT_EQ(rowsText(outcome(ours, sql)), rowsText(expected));
    }
}

TEST(SQLiteMemory, EachInMemoryDatabaseIsPrivate) {
    auto first = ourMemoryFile();
    auto second = ourMemoryFile();
    first->exec("CREATE TABLE t(a); INSERT INTO t VALUES ('first')");
    EXPECT_EQ(first->tables(), std::set<std::string>{"t"});
    EXPECT_TRUE(second->tables().empty());
    second->exec("CREATE TABLE t(a); INSERT INTO t VALUES ('second')");
    EXPECT_EQ(Peer(first->handle()).one("SELECT a FROM t"), "first");
    EXPECT_EQ(Peer(second->handle()).one("SELECT a FROM t"), "second");

    // The library's own connections reach neither, by the same name or through the same layer.
    Peer byName("InMemory", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
    EXPECT_EQ(byName.one("SELECT count(*) FROM sqlite_master"), "0");
    sqlite3* sameLayer = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2("InMemory", &sameLayer, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SQLiteMemoryVfs::name()),
        SQLITE_OK);
    EXPECT_EQ(Peer(sameLayer).one("SELECT count(*) FROM sqlite_master"), "0");
    sqlite3_close_v2(sameLayer);

    // Closed, its bytes are gone: the same object opened again starts empty.
    first->close();
    first->create(true);
    EXPECT_TRUE(first->tables().empty());
    // Nothing was written beside the process.
    EXPECT_FALSE(std::filesystem::exists("InMemory"));
    EXPECT_FALSE(std::filesystem::exists("InMemory-journal"));
}

TEST(SQLiteMemory, TheConnectionsLimitsAndStateAreThoseOfAnInMemoryDatabase) {
    auto sqlite = ourMemoryFile();
    Peer reference = libraryInMemory();
    EXPECT_EQ(sqlite->pageSize(), std::stoll(reference.one("PRAGMA page_size")));
    EXPECT_EQ(sqlite->maxPageCount(), std::stoll(reference.one("PRAGMA max_page_count")));
    EXPECT_FALSE(sqlite->isReadOnly());
    EXPECT_EQ(sqlite->getPragma("journal_mode"), std::vector<std::string>{"memory"});
    // A journal kept on disk is refused as the library's in-memory mode refuses it.
    sqlite->setPragma("journal_mode", "WAL");
    EXPECT_EQ(sqlite->getPragma("journal_mode"), std::vector<std::string>{"memory"});
    sqlite->beginTransaction(2);
    sqlite->exec("CREATE TABLE t(a)");
    EXPECT_TRUE(sqlite->inTransaction());
    sqlite->rollback();
    EXPECT_TRUE(sqlite->tables().empty());
}
