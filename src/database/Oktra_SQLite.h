#pragma once
// One connection of the SQLite library to one database file or one in-memory database, with
// the limits the blob table depends on. Every database file owns one through a shared pointer;
// the table classes run their statements on it.
//
// The state of a transaction is always the connection's own (its autocommit flag). Prepared
// statements are kept per connection, keyed by their text, and finalized at close: a statement
// is prepared once and reset between uses. Used by one thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Oktra {

class SQLite {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<SQLite> make(const std::filesystem::path& path);
    // True when the file exists, can be read, and starts with the 16 bytes "SQLite format 3\0".
    static bool isSQLite3(const std::filesystem::path& path);
    // True when the last failure on `connection` was a read-only connection meeting a write that
    // a killed writer left interrupted (its journal beside the file), which only a writable
    // connection may roll back.
    static bool metInterruptedWrite(sqlite3* connection);
    // True when this process may write the file and its folder: what rolling an interrupted
    // write back takes (the file is rewritten, the journal removed).
    static bool mayRollBack(const std::filesystem::path& path);

    // Opens read-write, creating the file (or an in-memory database).
    void create(bool inMemory);
    void open(bool readOnly);
    void close();
    bool isClosed() const { return handle_ == nullptr; }

    // 0 deferred, 1 immediate, 2 exclusive; any other mode does nothing.
    void beginTransaction(int32_t mode);
    void commit();
    void rollback();
    bool inTransaction() const;
    // Inside a transaction that has not touched the file yet (a deferred one just begun), takes
    // the write lock now, waiting for it as a write does; nothing otherwise, nor on a read-only
    // connection. Called before a write that reads first: once a transaction holds the read lock,
    // the library refuses it the write lock at once while another connection holds that, without
    // the busy time-out, since waiting could deadlock.
    void takeWriteLock();
    // True when the main database was opened read-only (or the connection is closed).
    bool isReadOnly() const;

    void exec(const std::string& sql);
    std::vector<std::string> getPragma(const std::string& name);
    // Runs exactly one "PRAGMA name=value": the name must be an identifier (optionally
    // schema-qualified) and the value one token (identifier, number or quoted literal).
    void setPragma(const std::string& name, const std::string& value);
    void setBusyTimeout(int32_t milliseconds);
    std::unordered_map<std::string, std::string> compileOptions();
    int32_t dataVersion();
    std::set<std::string> tables();
    // The rowid of the first row of `table` whose `column` equals `value` (bound, not quoted).
    std::optional<int64_t> rowIdOf(const std::string& table, const std::string& column, const std::string& value);
    int64_t lastInsertRowId() const;
    int64_t changes() const;
    // Rows changed through this connection since it opened.
    int64_t totalChanges() const;
    std::string errorMessage() const;
    // SQLiteErrors 1 "The database in closed [<location>]" with the caller's component.
    void checkOpened(const std::string& component, const std::string& location) const;

    const std::filesystem::path& path() const { return path_; }
    sqlite3* handle() const { return handle_; }
    uint64_t maxLength() const { return maxLength_; }
    int64_t pageSize() const { return pageSize_; }
    int64_t maxPageCount() const { return maxPageCount_; }
    uint64_t maxDatabaseSize() const;
    // The byte count one row holds on this connection (the blob table's chunk size).
    uint64_t rowLimit() const;

    // Free space of its file system that a database file never counts on: left for the journal,
    // the rows of the other tables and every other writer of that file system.
    static constexpr uint64_t freeSpaceMargin = uint64_t(64) << 20;
    // The bytes of pages this database can still take, as it stands now (the pages of an open
    // transaction included, free pages counted as room): the smallest of what its maximum page
    // count leaves, the file system's free space less freeSpaceMargin (half of it in WAL mode,
    // where pages pass through the log first), and what the process's file-size limit leaves the
    // file. An in-memory database has the first only; a figure that cannot be read is left out.
    uint64_t growthRoom();

    // The cache behind SQLiteStatement::prepare: a statement of this text, reset, or a new one.
    // A statement taken is out of the cache until given back, so nested uses get their own.
    sqlite3_stmt* takeStatement(const char* sql);
    void giveStatement(const char* sql, sqlite3_stmt* statement);

    // Through make() only.
    SQLite(Private, const std::filesystem::path& path);
    ~SQLite();
    SQLite(const SQLite&) = delete;
    SQLite& operator=(const SQLite&) = delete;

private:
    void openWithFlags(int flags, const char* location);
    void configure();
    void finalizeStatements();
    // Nothing on SQLITE_OK; otherwise the error of a failed statement at `location`.
    void check(int result, const char* location) const;

    std::filesystem::path path_;
    sqlite3* handle_ = nullptr;
    uint64_t maxLength_ = 0;
    int64_t maxPageCount_ = 0;
    int64_t pageSize_ = 0;
    // Opened as a private memory file: no file system or file-size limit bounds it.
    bool inMemory_ = false;
    // Idle statements by their text; the texts are literals that live as long as the program.
    std::unordered_map<std::string_view, std::vector<sqlite3_stmt*>> statements_;
};

// A nested unit of work on a connection: inside a transaction a savepoint that undoes only its
// own writes, outside one a transaction of its own. Rolled back unless released.
//
// A unit that writes holds the write lock before its first statement (outside a transaction it
// begins IMMEDIATE; inside one, see SQLite::takeWriteLock): its reads and the writes they decide
// wait for another connection's write as a plain write does, up to the busy time-out, where a
// unit that took the read lock first would be refused at once. A unit that only reads takes the
// read lock alone, so that readers do not queue behind each other.
class SQLiteSavepoint {
public:
    enum class Access { read, write };
    explicit SQLiteSavepoint(SQLite& sqlite, Access access = Access::write);
    ~SQLiteSavepoint();
    void release();
    SQLiteSavepoint(const SQLiteSavepoint&) = delete;
    SQLiteSavepoint& operator=(const SQLiteSavepoint&) = delete;

private:
    SQLite& sqlite_;
    bool open_ = false;
    // A transaction of its own, which COMMIT and ROLLBACK end, rather than a savepoint.
    bool own_ = false;
};

// Many reads as one: outside a transaction, more than one read share a transaction of their
// own (the file is locked once, not once per statement, and read in one state); inside one, or
// for a single read, nothing is opened.
class SQLiteReadScope {
public:
    SQLiteReadScope(SQLite& sqlite, size_t reads) {
        if (reads > 1 && !sqlite.inTransaction()) savepoint_.emplace(sqlite, SQLiteSavepoint::Access::read);
    }
    void release() {
        if (savepoint_) savepoint_->release();
    }

private:
    std::optional<SQLiteSavepoint> savepoint_;
};

}  // namespace Oktra
