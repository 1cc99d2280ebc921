// The connection: its states (unopened, open, closed, and what a failed open leaves), the limits
// it reads at open, pragmas, transactions and savepoints with the library's texts, and the
// statements and blob handles it runs, with their cache.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <thread>

#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteStatement.h"
#include "Oktra_UUId.h"
#include "database_test_support.h"

using namespace Oktra;
using DatabaseTest::Peer;
using DatabaseTest::raised;
using DatabaseTest::TempDir;

namespace {

// Since create(false) makes a missing file and leaves the connection open, callers can run SQL on
// the result at once. The path must lie in a TempDir that lives as long as the connection.
std::shared_ptr<SQLite> createdAt(const std::filesystem::path& path) {
    auto sqlite = SQLite::make(path);
    sqlite->create(false);
    return sqlite;
}

// Tests built on this check results through handle(), because there is no file path by which a
// second connection could reach the same tables.
std::shared_ptr<SQLite> inMemory() {
    auto sqlite = SQLite::make("InMemory");
    sqlite->create(true);
    return sqlite;
}

}  // namespace

// Each case differs from a real header in one respect: length, last byte or version digit. The two
// good ones show that the bytes after the sixteenth do not matter, not even when there are none.
TEST(SQLiteConnection, IsSQLite3LooksAtTheSixteenHeaderBytes) {
    TempDir dir;
    createdAt(dir / "real.db")->exec("CREATE TABLE t(a)");
    // The length is given because the zero byte belongs to the header: "SQLite format 3" is 15
    // characters and the zero is the sixteenth. Built from the bare literal, the string would stop
    // at 15 and the matching cases would fail.
    const std::string header("SQLite format 3\0", 16);
    struct Case {
        const char* name;
        const char* file;  // nullptr: the file is not made
        std::string bytes;
        bool expected;
    } cases[] = {
        {"missing", nullptr, "", false},
        {"empty", "empty", "", false},
        {"fifteen bytes", "short", header.substr(0, 15), false},
        {"header only", "header", header, true},
        {"header and more", "more", header + "anything", true},
        {"no zero byte", "nozero", "SQLite format 3X", false},
        {"other version", "v2", std::string("SQLite format 2\0", 16), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null file name maps to "absent", which no case writes, so the path is certain not to
        // exist.
        const auto path = dir / (c.file != nullptr ? c.file : "absent");
        if (c.file != nullptr) DatabaseTest::writeFile(path, c.bytes);
        EXPECT_EQ(SQLite::isSQLite3(path), c.expected);
    }
    EXPECT_TRUE(SQLite::isSQLite3(dir / "real.db"));
    // A directory gives false as well; the check does not raise for a path that cannot be read as
    // a file.
    EXPECT_FALSE(SQLite::isSQLite3(dir.path()));
}

TEST(SQLiteConnection, LimitsAreReadAtOpenAndKeptAfterClose) {
    TempDir dir;
    auto sqlite = SQLite::make(dir / "limits.db");
    // Before any open the object answers with zeros instead of raising, so a caller can tell
    // unread limits from real ones.
    EXPECT_TRUE(sqlite->isClosed());
    EXPECT_EQ(sqlite->maxLength(), 0u);
    EXPECT_EQ(sqlite->pageSize(), 0);
    EXPECT_EQ(sqlite->maxPageCount(), 0);
    EXPECT_EQ(sqlite->maxDatabaseSize(), 0u);

    sqlite->create(false);
    EXPECT_FALSE(sqlite->isClosed());
    EXPECT_TRUE(std::filesystem::exists(dir / "limits.db"));
    Peer peer(sqlite->handle());
    std::string maxLength;
    for (const auto& row : peer.rows("PRAGMA compile_options"))
        if (row[0].rfind("MAX_LENGTH=", 0) == 0) maxLength = row[0].substr(11);
    // The option must be found before it is converted: std::stoull throws on an empty string. The
    // prefix "MAX_LENGTH=" is 11 characters, hence the substr(11) that leaves only the digits.
    ASSERT_FALSE(maxLength.empty());
    EXPECT_EQ(sqlite->maxLength(), std::stoull(maxLength));
    EXPECT_EQ(sqlite->pageSize(), std::stoll(peer.one("PRAGMA page_size")));
    EXPECT_EQ(sqlite->maxPageCount(), std::stoll(peer.one("PRAGMA max_page_count")));
    // Both factors are widened before multiplying. With 4096-byte pages and 1073741823 of them the
    // product is about 4.4 * 10^12, far beyond 32 bits.
    EXPECT_EQ(sqlite->maxDatabaseSize(),
              static_cast<uint64_t>(sqlite->pageSize()) * static_cast<uint64_t>(sqlite->maxPageCount()));
    // A row holds the library's maximum length less a record's header, and never more than the
    // blob table's ceiling.
    EXPECT_EQ(sqlite->rowLimit(), std::min<uint64_t>(2000000000, sqlite->maxLength() - 128));
    EXPECT_EQ(sqlite->getPragma("busy_timeout"), std::vector<std::string>{"10000"});

    // Saved so that the value after close, and again after the reopening, can be compared with the
    // one read while the connection was open.
    const uint64_t length = sqlite->maxLength();
    sqlite->close();
    EXPECT_TRUE(sqlite->isClosed());
    EXPECT_EQ(sqlite->maxLength(), length);
    sqlite->close();  // twice is harmless
    EXPECT_TRUE(sqlite->isClosed());

    // A closed object opens again and reads its limits afresh.
    sqlite->open(true);
    EXPECT_EQ(sqlite->maxLength(), length);
    EXPECT_EQ(sqlite->getPragma("busy_timeout"), std::vector<std::string>{"10000"});
}

TEST(SQLiteConnection, CompileOptionsSplitEachRowAtItsEqualSign) {
    auto sqlite = inMemory();
    const auto options = sqlite->compileOptions();
    Peer peer(sqlite->handle());
    // Counts only the rows that should have an entry. Comparing it with the map's size at the end
    // catches extra keys, such as one made from a skipped row, which the lookups in the loop
    // cannot see.
    size_t expected = 0;
    for (const auto& row : peer.rows("PRAGMA compile_options")) {
        SCOPED_TRACE(row[0]);
        const size_t equal = row[0].find('=');
        if (equal == std::string::npos) {
            // The assertion comes before at(), which would throw on a missing key and hide which
            // option was lost.
            ASSERT_TRUE(options.count(row[0]));
            EXPECT_EQ(options.at(row[0]), "on");
        } else if (row[0].find('=', equal + 1) == std::string::npos) {
            ASSERT_TRUE(options.count(row[0].substr(0, equal)));
            EXPECT_EQ(options.at(row[0].substr(0, equal)), row[0].substr(equal + 1));
        } else {
            continue;  // three parts: skipped
        }
        ++expected;
    }
    EXPECT_EQ(options.size(), expected);
    EXPECT_EQ(options.at("MAX_LENGTH"), std::to_string(sqlite->maxLength()));
    ASSERT_TRUE(options.count("THREADSAFE"));
    EXPECT_NE(options.at("THREADSAFE"), "0");
}

TEST(SQLiteConnection, OpeningAnOpenConnectionIsRefusedAndChangesNothing) {
    TempDir dir;
    auto sqlite = createdAt(dir / "a.db");
    sqlite->exec("CREATE TABLE t(a)");
    // The open transaction with its unsaved row is the witness: had a refused call closed or
    // replaced the connection, the row would have been rolled back and the commit below would
    // fail.
    sqlite->beginTransaction(0);
    sqlite->exec("INSERT INTO t VALUES (1)");
    EXPECT_OKTRA_ERROR(sqlite->open(false), "SQLiteErrors", 2, "The database is already opened.");
    EXPECT_OKTRA_ERROR(sqlite->create(false), "SQLiteErrors", 2, "The database is already opened.");
    EXPECT_OKTRA_ERROR(sqlite->open(true), "SQLiteErrors", 2, "The database is already opened.");
    EXPECT_TRUE(sqlite->inTransaction());
    sqlite->commit();
    // Read through a separate connection on the file, so the row counts only if the commit really
    // reached it.
    EXPECT_EQ(Peer(dir / "a.db").count("SELECT COUNT(*) FROM t"), 1);
}

TEST(SQLiteConnection, AFailedOpenLeavesTheObjectClosedForALaterOpen) {
    TempDir dir;
    const auto missing = dir / "missing.db";
    auto sqlite = SQLite::make(missing);
    // A failure to open the file itself carries code 0. The failure below, which comes after the
    // file was opened, carries 30, the code of a failed library call.
    EXPECT_OKTRA_ERROR(sqlite->open(true), "SQLiteErrors", 0,
                       "open " + missing.string() + " failed with error unable to open database file.");
    EXPECT_TRUE(sqlite->isClosed());
    EXPECT_FALSE(std::filesystem::exists(missing));
    // Opening for writing does not make the file either; that is left to create, which succeeds
    // further down on the same object and path.
    EXPECT_OKTRA_ERROR_HAS(sqlite->open(false), "SQLiteErrors", 0, "unable to open database file");
    EXPECT_TRUE(sqlite->isClosed());
    EXPECT_FALSE(std::filesystem::exists(missing));
    sqlite->create(false);
    EXPECT_FALSE(sqlite->isClosed());
    EXPECT_TRUE(std::filesystem::exists(missing));

    // A file that is no database fails while the connection is configured, at the first step that
    // reads the schema (the maximum page count), before any tuning of the connection; the object
    // is closed again and opens the file once it is a database.
    const auto garbage = dir / "garbage.db";
    // 4096 bytes of 'x' have no SQLite header, yet the file can be opened: the library reads the
    // content only when a statement first needs it, so the error comes from prepare.
    DatabaseTest::writeFile(garbage, std::string(4096, 'x'));
    auto other = SQLite::make(garbage);
    // The same object is tried in both modes, so the second round also shows that the first
    // failure left nothing behind that would block another open.
    for (const bool readOnly : {false, true}) {
        const Error refused = DatabaseTest::raised([&] { other->open(readOnly); });
        EXPECT_EQ(refused.component(), "Oktra.SQLiteStatement");
        EXPECT_EQ(refused.domain(), "SQLiteErrors");
        EXPECT_EQ(refused.code(), 30);
        EXPECT_EQ(refused.message(),
                  "SQLite function Oktra::SQLiteStatement::prepare failed with error file is not a database.");
        EXPECT_TRUE(other->isClosed());
    }
    // The garbage has to go first, as the peer would otherwise open the same bytes and fail in the
    // same way.
    std::filesystem::remove(garbage);
    Peer(garbage, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).exec("CREATE TABLE t(a)");
    other->open(true);
    EXPECT_EQ(other->tables(), std::set<std::string>{"t"});
}

TEST(SQLiteConnection, EveryOperationOnAClosedConnectionNamesItsLocation) {
    auto sqlite = inMemory();
    sqlite->close();
    // This query is outside the table because it does not raise on a closed connection: it answers
    // false, so cleanup code can ask without a check.
    EXPECT_FALSE(sqlite->inTransaction());
    struct Case {
        const char* location;
        std::function<void()> call;
    } cases[] = {
        {"Oktra::SQLite::beginTransaction", [&] { sqlite->beginTransaction(0); }},
        {"Oktra::SQLite::commit", [&] { sqlite->commit(); }},
        {"Oktra::SQLite::rollback", [&] { sqlite->rollback(); }},
        {"Oktra::SQLite::getPragma", [&] { sqlite->getPragma("user_version"); }},
        {"Oktra::SQLite::setPragma", [&] { sqlite->setPragma("user_version", "1"); }},
        {"Oktra::SQLite::tables", [&] { sqlite->tables(); }},
        {"Caller::where", [&] { sqlite->checkOpened("Caller.Component", "Caller::where"); }},
    };
    // The error's text ends with the bracketed location, so each row checks that the method passes
    // its own name and not that of a method it calls.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_OKTRA_ERROR(c.call(), "SQLiteErrors", 1, std::string("The database in closed [") + c.location + "]");
    }
    // The component is not part of the message, so it needs its own check: checkOpened reports the
    // one its caller hands in.
    EXPECT_EQ(raised([&] { sqlite->checkOpened("Caller.Component", "Caller::where"); }).component(),
              "Caller.Component");
}

TEST(SQLiteConnection, TransactionsAreTheConnectionsOwnWithTheLibrarysTexts) {
    auto sqlite = inMemory();
    const std::string failed = "SQLite function Oktra::SQLite::exec failed with error ";
    sqlite->beginTransaction(3);
    // A mode outside 0 to 2 neither raises nor begins anything. A caller that passes one runs
    // without a transaction, and its later commit fails as shown at the end.
    EXPECT_FALSE(sqlite->inTransaction());
    sqlite->beginTransaction(-1);
    EXPECT_FALSE(sqlite->inTransaction());
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        sqlite->beginTransaction(mode);
        EXPECT_TRUE(sqlite->inTransaction());
        // The library refuses the nested begin but leaves the first transaction open, so the
        // caller still has to end it.
        EXPECT_OKTRA_ERROR(sqlite->beginTransaction(0), "SQLiteErrors", 30,
                           failed + "cannot start a transaction within a transaction.");
        EXPECT_TRUE(sqlite->inTransaction());
        // Mode 1 ends by rollback and the others by commit, so both endings are seen to clear the
        // state before the next round begins.
        if (mode == 1) {
            sqlite->rollback();
        } else {
            sqlite->commit();
        }
        EXPECT_FALSE(sqlite->inTransaction());
    }
    EXPECT_OKTRA_ERROR(sqlite->commit(), "SQLiteErrors", 30, failed + "cannot commit - no transaction is active.");
    EXPECT_OKTRA_ERROR(sqlite->rollback(), "SQLiteErrors", 30, failed + "cannot rollback - no transaction is active.");
    // A transaction begun by plain SQL is seen as well: no counter of its own.
    sqlite->exec("BEGIN");
    EXPECT_TRUE(sqlite->inTransaction());
    sqlite->exec("COMMIT");
    EXPECT_FALSE(sqlite->inTransaction());
    EXPECT_OKTRA_ERROR_HAS(sqlite->exec("SELECT * FROM nowhere"), "SQLiteErrors", 30, "no such table: nowhere");
}

TEST(SQLiteConnection, ALockedFileIsReportedBusy) {
    TempDir dir;
    auto holder = createdAt(dir / "busy.db");
    holder->exec("CREATE TABLE t(a)");
    auto waiter = SQLite::make(dir / "busy.db");
    waiter->open(false);
    // One millisecond replaces the 10000 set at open; otherwise the refused begin below would hold
    // the test for ten seconds.
    waiter->setBusyTimeout(1);
    EXPECT_EQ(waiter->getPragma("busy_timeout"), std::vector<std::string>{"1"});

    holder->beginTransaction(2);
    holder->exec("INSERT INTO t VALUES (1)");
    EXPECT_OKTRA_ERROR(waiter->beginTransaction(2), "SQLiteErrors", 31,
                       "Database is busy: command Oktra::SQLite::exec failed with error database is locked.");
    // The refused begin leaves no transaction behind, so the same call can be repeated after the
    // holder commits, without a rollback in between.
    EXPECT_FALSE(waiter->inTransaction());
    holder->commit();
    waiter->beginTransaction(2);
    waiter->exec("INSERT INTO t VALUES (2)");
    waiter->commit();
    EXPECT_EQ(Peer(dir / "busy.db").count("SELECT COUNT(*) FROM t"), 2);
}

TEST(SQLiteConnection, SetPragmaRunsExactlyOnePragma) {
    auto sqlite = inMemory();
    // This table is the bait: most refused cases below try to drop it, so its survival shows that
    // no second statement ran.
    sqlite->exec("CREATE TABLE ox_blob(a)");
    struct Accepted {
        const char* name;
        const char* value;
        const char* read;  // the pragma that reads it back
        const char* expected;
    } accepted[] = {
        {"user_version", "7", "user_version", "7"},   {"main.user_version", "8", "user_version", "8"},
        {"user_version", "-3", "user_version", "-3"}, {"busy_timeout", "250", "busy_timeout", "250"},
        {"synchronous", "OFF", "synchronous", "0"},   {"temp_store", "'memory'", "temp_store", "2"},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        sqlite->setPragma(c.name, c.value);
        // The value is read back as the library reports it, not as it was written: synchronous
        // "OFF" comes back as "0" and temp_store "'memory'" as "2".
        EXPECT_EQ(sqlite->getPragma(c.read), std::vector<std::string>{c.expected});
    }
    // A known value that no refused case sets: had the leading "1" or the "2" of a case been
    // applied before the refusal, the version would no longer read 5.
    sqlite->setPragma("user_version", "5");
    // The value is a std::string so that the last case can hold a zero byte. Its length of 22
    // keeps the text after the zero; cut there, the value would be a plain "1" and be accepted.
    struct Refused {
        std::string name;
        std::string value;
    } refused[] = {
        {"user_version", "1; DROP TABLE ox_blob"},
        {"user_version", "1;DROP TABLE ox_blob;"},
        {"user_version", "1\nDROP TABLE ox_blob"},
        {"user_version", "'a'; DROP TABLE ox_blob; --'"},
        {"user_version", "1 2"},
        {"user_version", ""},
        {"user_version", "1 --"},
        {"user_version", "'unterminated"},
        {"user_version=1; DROP TABLE ox_blob; PRAGMA user_version", "2"},
        {"user version", "1"},
        {"", "1"},
        {"user_version", std::string("1\0; DROP TABLE ox_blob", 22)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name + " = " + c.value);
        const Error error = raised([&] { sqlite->setPragma(c.name, c.value); });
        EXPECT_EQ(error.domain(), "SQLiteErrors");
        EXPECT_EQ(error.code(), 32);
        EXPECT_EQ(sqlite->tables(), std::set<std::string>{"ox_blob"});
        EXPECT_EQ(sqlite->getPragma("user_version"), std::vector<std::string>{"5"});
    }
}

TEST(SQLiteConnection, TablesRowIdsChangesAndVersions) {
    TempDir dir;
    auto sqlite = createdAt(dir / "rows.db");
    sqlite->exec("CREATE TABLE t(name TEXT, v INTEGER); CREATE TABLE u(k)");
    EXPECT_EQ(sqlite->tables(), (std::set<std::string>{"t", "u"}));
    sqlite->exec("INSERT INTO t VALUES ('plain', 1), ('it''s', 2), ('x', 3)");
    EXPECT_EQ(sqlite->changes(), 3);
    // Row ids in a new table start at 1, so the third row of the one insert has id 3. The update
    // then touches only the rows with v above 1, which are 2 of the 3.
    EXPECT_EQ(sqlite->lastInsertRowId(), 3);
    sqlite->exec("UPDATE t SET v = v + 1 WHERE v > 1");
    EXPECT_EQ(sqlite->changes(), 2);

    // The value is bound: a quote is part of it, never the end of a literal.
    EXPECT_EQ(sqlite->rowIdOf("t", "name", "plain"), std::optional<int64_t>(1));
    EXPECT_EQ(sqlite->rowIdOf("t", "name", "it's"), std::optional<int64_t>(2));
    // Pasted into the statement, this text would make the condition true for every row and return
    // an id. Bound, it is merely a name that no row has.
    EXPECT_EQ(sqlite->rowIdOf("t", "name", "x' OR '1'='1"), std::nullopt);
    EXPECT_EQ(sqlite->rowIdOf("t", "name", "absent"), std::nullopt);
    EXPECT_TRUE(sqlite->getPragma("foreign_key_check").empty());  // a pragma of no row

    // The data version moves when another connection commits, not otherwise.
    const int32_t before = sqlite->dataVersion();
    // Asking twice with nothing in between gives the same number. Only equality is tested, because
    // the number has no meaning beyond having changed or not.
    EXPECT_EQ(sqlite->dataVersion(), before);
    Peer(dir / "rows.db").exec("INSERT INTO u VALUES (1)");
    EXPECT_NE(sqlite->dataVersion(), before);
}

TEST(SQLiteConnection, ASavepointUndoesOnlyItsOwnWrites) {
    TempDir dir;
    auto sqlite = createdAt(dir / "savepoints.db");
    sqlite->exec("CREATE TABLE t(a)");
    // Reads through the writing connection's own handle, so it sees writes that are not yet
    // committed; a peer on the path would miss them.
    const auto rows = [&] {
        std::vector<std::string> values;
        for (const auto& row : Peer(sqlite->handle()).rows("SELECT a FROM t ORDER BY a")) values.push_back(row[0]);
        return values;
    };

    // Inside the caller's transaction: the caller's writes survive a step that fails.
    sqlite->beginTransaction(0);
    sqlite->exec("INSERT INTO t VALUES ('caller')");
    {
        // Leaving the block without release is what undoes the step: the destructor takes back
        // 'undone' and leaves 'caller', which was written before it.
        SQLiteSavepoint step(*sqlite);
        sqlite->exec("INSERT INTO t VALUES ('undone')");
    }
    EXPECT_TRUE(sqlite->inTransaction());
    {
        SQLiteSavepoint outer(*sqlite);
        sqlite->exec("INSERT INTO t VALUES ('kept')");
        {
            // The inner step is dropped while the outer one goes on and is released, so 'inner'
            // disappears and 'kept' joins the caller's transaction.
            SQLiteSavepoint inner(*sqlite);
            sqlite->exec("INSERT INTO t VALUES ('inner')");
        }
        outer.release();
    }
    EXPECT_TRUE(sqlite->inTransaction());
    EXPECT_EQ(rows(), (std::vector<std::string>{"caller", "kept"}));
    // Release inside a transaction commits nothing: the caller's rollback still removes 'kept'
    // along with its own row.
    sqlite->rollback();
    EXPECT_TRUE(rows().empty());

    // Outside any transaction: a transaction of its own, committed by release.
    {
        SQLiteSavepoint step(*sqlite);
        sqlite->exec("INSERT INTO t VALUES ('own')");
        EXPECT_TRUE(sqlite->inTransaction());
        step.release();
    }
    EXPECT_FALSE(sqlite->inTransaction());
    // Read by path, so it proves that release ended the transaction with a commit that other
    // connections can see.
    EXPECT_EQ(Peer(dir / "savepoints.db").one("SELECT a FROM t"), "own");
    {
        SQLiteSavepoint step(*sqlite);
        sqlite->exec("INSERT INTO t VALUES ('dropped')");
    }
    EXPECT_FALSE(sqlite->inTransaction());
    EXPECT_EQ(rows(), std::vector<std::string>{"own"});
}

// A step that writes takes the write lock before its first read, so that it waits for another
// connection's write as a plain write does; one that took the read lock first would be refused
// at once (the library does not wait there: it could deadlock). A read scope takes no write lock.
TEST(SQLiteConnection, AWriteStepWaitsForTheWriteLockAReadScopeTakesNone) {
    TempDir dir;
    const auto path = dir / "locks.db";
    auto writer = createdAt(path);
    // The blob table, which every file of this system has, is where a step takes its lock.
    writer->exec("CREATE TABLE ox_blob(data BLOB); CREATE TABLE t(a)");
    auto other = SQLite::make(path);
    // Both connections keep the busy timeout of 10000 ms set at open, which is what lets a step
    // outlast the 200 ms during which the lock is held.
    other->open(false);
    // A connection that never waits: it tells who holds the write lock.
    Peer probe(path);
    // A fresh connection for each count sees committed rows only, whatever the writer still holds
    // back.
    const auto count = [&] { return Peer(path).count("SELECT COUNT(*) FROM t"); };
    // `step` (a read, then a write) while another connection holds the write lock and lets it go
    // after a while.
    const auto whileHeld = [&](const std::function<void()>& step) {
        // The lock is taken before the thread starts, so it is certainly held when the step
        // begins; begun inside the thread, it could come too late and the step would never wait.
        other->beginTransaction(1);
        other->exec("INSERT INTO t VALUES ('other')");
        // A plain bool is enough: the thread writes it before it ends, and it is read only after
        // join.
        bool committed = false;
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // An exception that left the thread function would end the whole process. The rollback
            // also frees the lock, so the waiting step can finish and the test fails on the flag
            // instead.
            try {
                other->commit();
                committed = true;
            } catch (...) {
                other->rollback();
            }
        });
        // The thread must be joined on the failing path too: destroying a joinable std::thread
        // terminates the program, and the thread still uses locals of this call.
        try {
            step();
        } catch (...) {
            release.join();
            throw;
        }
        release.join();
        EXPECT_TRUE(committed);
    };
    const auto readThenWrite = [&] {
        // Equal counts show that the writer reads the state after the other's commit, including
        // the row it waited for, and not an older one.
        EXPECT_EQ(Peer(writer->handle()).count("SELECT COUNT(*) FROM t"), count());
        writer->exec("INSERT INTO t VALUES ('mine')");
    };

    // Outside a transaction: a transaction of its own, begun IMMEDIATE.
    whileHeld([&] {
        SQLiteSavepoint step(*writer);
        EXPECT_TRUE(writer->inTransaction());
        readThenWrite();
        step.release();
    });
    EXPECT_FALSE(writer->inTransaction());
    // One row from the other connection and one from the step.
    EXPECT_EQ(count(), 2);

    // Inside a deferred transaction that has not touched the file: the step takes the lock.
    writer->beginTransaction(0);
    whileHeld([&] {
        // The caller's deferred transaction holds no lock yet, so the step can still wait for the
        // write lock before anything is read.
        SQLiteSavepoint step(*writer);
        readThenWrite();
        step.release();
    });
    // The step is released but the caller's transaction is not over, so the write lock stays with
    // it until the commit below.
    EXPECT_EQ(probe.tryExec("BEGIN IMMEDIATE"), SQLITE_BUSY);
    writer->commit();
    EXPECT_EQ(count(), 4);

    // Inside a deferred transaction that read already, the lock is the caller's to take: the
    // write is refused at once, the step undone, and the caller's transaction stays open.
    writer->beginTransaction(0);
    // This read fixes the transaction's view of the file before the other connection begins its
    // write, which is the order that cannot be waited out.
    EXPECT_EQ(Peer(writer->handle()).count("SELECT COUNT(*) FROM t"), 4);
    other->beginTransaction(1);
    other->exec("INSERT INTO t VALUES ('other')");
    {
        // Building the step does not raise although the write lock is out of reach; the refusal
        // comes only with the first write.
        SQLiteSavepoint step(*writer);
        EXPECT_OKTRA_ERROR_HAS(writer->exec("INSERT INTO t VALUES ('refused')"), "SQLiteErrors", 31,
                               "database is locked");
    }
    EXPECT_TRUE(writer->inTransaction());
    writer->rollback();
    other->commit();
    // The four rows from before and the other connection's one; neither 'refused' nor anything
    // else of the writer's was added.
    EXPECT_EQ(count(), 5);

    // A read scope holds the read lock only: another connection begins a write meanwhile.
    {
        SQLiteReadScope scope(*writer, 2);
        EXPECT_EQ(Peer(writer->handle()).count("SELECT COUNT(*) FROM t"), 5);
        EXPECT_EQ(probe.tryExec("BEGIN IMMEDIATE"), SQLITE_OK);
        // The probe has to give up its write lock, since it was really granted and would otherwise
        // outlast the scope.
        probe.exec("ROLLBACK");
        scope.release();
    }
    // The scope began a transaction of its own to hold the read lock, and release ended it.
    EXPECT_FALSE(writer->inTransaction());
}

TEST(SQLiteStatementCache, NestedUsesOfOneTextStepIndependently) {
    auto sqlite = inMemory();
    sqlite->exec("CREATE TABLE t(v INTEGER); INSERT INTO t VALUES (1), (2), (3)");
    static const char* const select = "SELECT v FROM t ORDER BY v";
    for (int round = 0; round < 2; ++round) {  // the second round takes the kept statements
        // While this statement is in use, the inner one with the same text must get another.
        // Sharing one would let the inner loop run it to its end, and the outer would not find 2
        // next.
        SQLiteStatement outer(*sqlite, select);
        ASSERT_TRUE(outer.step());
        EXPECT_EQ(outer.columnInt64(0), 1);
        {
            SQLiteStatement inner(*sqlite, select);
            int64_t sum = 0;
            while (inner.step()) sum += inner.columnInt64(0);
            EXPECT_EQ(sum, 6);
        }
        ASSERT_TRUE(outer.step());
        EXPECT_EQ(outer.columnInt64(0), 2);
    }
}

TEST(SQLiteStatementCache, AKeptStatementComesBackResetAndUnbound) {
    TempDir dir;
    auto sqlite = createdAt(dir / "cache.db");
    sqlite->exec("CREATE TABLE u(k INTEGER UNIQUE); CREATE TABLE t(v)");
    static const char* const insert = "INSERT INTO u(k) VALUES (?)";
    {
        SQLiteStatement statement(*sqlite, insert);
        // Parameters are numbered from 1, while the columns read elsewhere count from 0.
        statement.bindInt64(1, 1);
        // An insert yields no row, so false here means that it ran to its end, not that it failed.
        EXPECT_FALSE(statement.step());
    }
    {
        SQLiteStatement statement(*sqlite, insert);
        statement.bindInt64(1, 1);
        EXPECT_OKTRA_ERROR_HAS(statement.step(), "SQLiteErrors", 30, "UNIQUE constraint failed");
    }
    {
        SQLiteStatement statement(*sqlite, insert);  // the failed one, usable again
        EXPECT_FALSE(statement.step());              // no binding kept: NULL
    }
    // With the earlier 1 still bound, the last insert would have broken the UNIQUE rule again; one
    // NULL row shows that the binding was cleared.
    EXPECT_EQ(Peer(sqlite->handle()).count("SELECT COUNT(*) FROM u WHERE k IS NULL"), 1);

    // A statement given back mid-way holds no read lock: another connection writes at once.
    sqlite->exec("INSERT INTO t VALUES (1), (2)");
    {
        SQLiteStatement statement(*sqlite, "SELECT v FROM t");
        // One of two rows is read, so the statement is still in the middle of its result when the
        // block gives it back.
        ASSERT_TRUE(statement.step());
    }
    Peer other(dir / "cache.db");
    // Without a wait, a read lock left behind shows as SQLITE_BUSY at once instead of being hidden
    // by a delay.
    other.exec("PRAGMA busy_timeout=0");
    EXPECT_EQ(other.tryExec("BEGIN EXCLUSIVE; INSERT INTO t VALUES (3); COMMIT"), SQLITE_OK) << other.lastError();
}

TEST(SQLiteStatementCache, AStatementOfAClosedConnectionIsNotKeptForTheNextOne) {
    TempDir dir;
    auto sqlite = createdAt(dir / "reopen.db");
    sqlite->exec("CREATE TABLE t(v INTEGER); INSERT INTO t VALUES (7)");
    static const char* const select = "SELECT v FROM t";
    {
        SQLiteStatement warm(*sqlite, select);  // kept by the first connection
        ASSERT_TRUE(warm.step());
    }
    // Kept on the heap so that its end can be placed after the reopening; a local in a block could
    // not outlive the close in this way.
    auto held = std::make_unique<SQLiteStatement>(*sqlite, select);
    ASSERT_TRUE(held->step());
    // The close goes through although a statement is still in the middle of its result.
    sqlite->close();
    sqlite->open(false);
    held.reset();  // given back to a connection that is not its own
    // The first round prepares or takes a statement on the new connection, and the second takes
    // what the first gave back. If the old connection's statement had been kept, one of them would
    // meet it.
    for (int round = 0; round < 2; ++round) {
        SQLiteStatement again(*sqlite, select);
        ASSERT_TRUE(again.step());
        EXPECT_EQ(again.columnInt64(0), 7);
    }
}

TEST(SQLiteStatement, BindsAndReadsBackWhatItStores) {
    auto sqlite = inMemory();
    // The columns have no declared type, so the library stores each value as it was bound, without
    // converting it.
    sqlite->exec("CREATE TABLE t(a, b, c, d, e)");
    const BlobId blobId = BlobId::fromData(DatabaseTest::uchar1(), "abc", 3);
    const UUId uuid = UUId::create();
    const BlobLayout layout(BlobLayout::Float, 3);
    // The length of 4 keeps both zero bytes. The check casts the column to BLOB because length()
    // on a text stops at its first zero and would give 1.
    const std::string withZeros("a\0b\0", 4);
    {
        SQLiteStatement insert(*sqlite, "INSERT INTO t VALUES (?, ?, ?, ?, ?)");
        insert.bindBlobId(1, blobId);
        insert.bindUUId(2, uuid);
        insert.bindBlobLayout(3, layout);
        insert.bindText(4, withZeros);
        insert.bindDouble(5, 2.5);
        EXPECT_FALSE(insert.step());
    }
    Peer peer(sqlite->handle());
    // Ids and layouts are stored as their text form, so plain SQL can read and compare them.
    EXPECT_EQ(peer.one("SELECT a FROM t"), blobId.representation());
    EXPECT_EQ(peer.one("SELECT b FROM t"), uuid.representation());
    EXPECT_EQ(peer.one("SELECT c FROM t"), "float-3");
    // The whole text is bound, zero bytes and all.
    EXPECT_EQ(peer.one("SELECT length(CAST(d AS BLOB)) FROM t"), "4");
    EXPECT_EQ(peer.one("SELECT d FROM t"), withZeros);

    // The last literal is 2^31, one more than a 32-bit signed integer holds, so columnInt64 would
    // be caught if it narrowed the value.
    SQLiteStatement select(*sqlite, "SELECT a, b, c, e, NULL, 'abc', 2147483648 FROM t");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnBlobId(0), blobId);
    EXPECT_EQ(select.columnUUId(1), uuid);
    EXPECT_EQ(select.columnBlobLayout(2), layout);
    EXPECT_EQ(select.columnDouble(3), 2.5);
    EXPECT_TRUE(select.columnIsNull(4));
    // A NULL reads as an empty text, so only columnIsNull tells it apart from a text that is
    // really empty.
    EXPECT_EQ(select.columnText(4), "");
    EXPECT_FALSE(select.columnIsNull(5));
    EXPECT_EQ(select.columnInt64(6), 2147483648);
    EXPECT_FALSE(select.step());

    SQLiteStatement none(*sqlite, "SELECT a FROM t WHERE 0");
    EXPECT_FALSE(none.step());

    // Dropping the first character spoils the id. The step still succeeds, since the text is
    // parsed only when the column is read, and the error then comes from BlobId and not from the
    // library.
    SQLiteStatement bad(*sqlite, "SELECT substr(a, 2) FROM t");
    ASSERT_TRUE(bad.step());
    EXPECT_EQ(raised([&] { bad.columnBlobId(0); }).domain(), "BlobIdErrors");

    // The text is prepared in the constructor, so bad SQL raises there and no statement object
    // comes to exist.
    EXPECT_OKTRA_ERROR_HAS(SQLiteStatement broken(*sqlite, "SELECT FROM WHERE"), "SQLiteErrors", 30, "syntax error");
}

TEST(SQLiteBlobHandle, ReadsAndWritesOneCell) {
    auto sqlite = inMemory();
    // A blob handle cannot change a cell's size, so zeroblob sets the room beforehand: 8 bytes in
    // row 1 and 3 in row 2.
    sqlite->exec("CREATE TABLE t(data BLOB); INSERT INTO t VALUES (zeroblob(8)), (zeroblob(3))");
    SQLiteBlob handle(sqlite->handle());
    EXPECT_FALSE(handle.isOpen());
    EXPECT_EQ(handle.size(), 0);
    handle.read(nullptr, 0, 0);  // nothing to do, even unopened
    handle.write(nullptr, 0, 0);

    // No row has id 99. The failed open must leave the handle closed and usable, as the next open
    // on it shows.
    const Error missing = raised([&] { handle.open("t", "data", 99, 0); });
    EXPECT_EQ(missing.domain(), "SQLiteErrors");
    EXPECT_EQ(missing.code(), 30);
    EXPECT_EQ(missing.component(), "Oktra.SQLiteBlob");
    EXPECT_FALSE(handle.isOpen());

    // The last argument asks for write access: 1 allows the write below, while the handle opened
    // with 0 at the end is refused.
    handle.open("t", "data", 1, 1);
    EXPECT_EQ(handle.size(), 8);
    // The arguments are data, length and offset: four bytes from offset 2 fill places 2 to 5 and
    // leave two zeros on either side.
    handle.write("wxyz", 4, 2);
    char buffer[8] = {};
    handle.read(buffer, 8, 0);
    EXPECT_EQ(std::string(buffer, 8), std::string("\0\0wxyz\0\0", 8));
    EXPECT_EQ(raised([&] { handle.read(buffer, 4, 6); }).code(), 30);  // past the cell's end
    // Moves the open handle to row 2 of the same table and column, and the size follows the new
    // cell. The refused read before it (6 + 4 = 10, over 8) did not spoil the handle.
    handle.reopen(2);
    EXPECT_EQ(handle.size(), 3);
    handle.close();
    EXPECT_FALSE(handle.isOpen());
    // A second close does nothing, so cleanup need not check whether the handle is open.
    handle.close();

    SQLiteBlob readOnly(sqlite->handle());
    readOnly.open("t", "data", 1, 0);
    EXPECT_EQ(raised([&] { readOnly.write("a", 1, 0); }).code(), 30);
}
