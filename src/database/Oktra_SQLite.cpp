#include "Oktra_SQLite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "Oktra_Constants.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_SQLiteMemoryVfs.h"
#include "Oktra_SQLiteStatement.h"
#include "Oktra_SQLiteTableBlob.h"

namespace Oktra {

namespace {

constexpr int openReadOnly = SQLITE_OPEN_READONLY;
constexpr int openReadWrite = SQLITE_OPEN_READWRITE;
constexpr int openCreate = SQLITE_OPEN_CREATE;
constexpr int openMemory = SQLITE_OPEN_MEMORY;

bool isIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || isDigit(c);
}

bool isIdentifier(std::string_view text) {
    if (text.empty() || !isIdentifierStart(text[0])) return false;
    for (char c : text)
        if (!isIdentifierPart(c)) return false;
    return true;
}

// A pragma's name: an identifier, or a schema-qualified one.
bool isPragmaName(std::string_view text) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return isIdentifier(text);
    return isIdentifier(text.substr(0, dot)) && isIdentifier(text.substr(dot + 1));
}

// One token: an identifier, a number with an optional sign and fraction, or a literal quoted
// with ' or " in which the quote appears only doubled.
bool isPragmaValue(std::string_view text) {
    if (text.empty()) return false;
    if (isIdentifier(text)) return true;
    const char quote = text[0];
    if (quote == '\'' || quote == '"') {
        if (text.size() < 2 || text.back() != quote) return false;
        const std::string_view inner = text.substr(1, text.size() - 2);
        for (size_t i = 0; i < inner.size(); ++i) {
            if (inner[i] == '\0') return false;
            if (inner[i] != quote) continue;
            if (i + 1 >= inner.size() || inner[i + 1] != quote) return false;
            ++i;
        }
        return true;
    }
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == digitsStart) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
    }
    return i == text.size();
}

// The conversions of the limits: the standard library's errors for what is no number.
uint64_t parseUnsigned(const std::string& text) {
    size_t used = 0;
    if (text.empty() || text[0] == '-') throw std::invalid_argument("stoull");
    const unsigned long long value = std::stoull(text, &used, 10);
    if (used != text.size()) throw std::invalid_argument("stoull");
    return value;
}

int64_t parseSigned(const std::string& text) {
    size_t used = 0;
    const long long value = std::stoll(text, &used, 10);
    if (used != text.size()) throw std::invalid_argument("stoll");
    return value;
}

uint64_t saturatingProduct(uint64_t a, uint64_t b) {
    return b != 0 && a > std::numeric_limits<uint64_t>::max() / b ? std::numeric_limits<uint64_t>::max() : a * b;
}

uint64_t saturatingSum(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

const std::string& firstRow(const std::vector<std::string>& rows) {
    if (rows.empty()) throw std::out_of_range("the pragma answered no row");
    return rows.front();
}

}  // namespace

std::shared_ptr<SQLite> SQLite::make(const std::filesystem::path& path) {
    return std::make_shared<SQLite>(Private{}, path);
}

SQLite::SQLite(Private, const std::filesystem::path& path) : path_(path) {}

SQLite::~SQLite() {
    close();
}

bool SQLite::isSQLite3(const std::filesystem::path& path) {
    static constexpr char header[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    char bytes[16];
    if (!file.read(bytes, sizeof bytes)) return false;
    return std::equal(bytes, bytes + sizeof bytes, header);
}

bool SQLite::metInterruptedWrite(sqlite3* connection) {
    return connection != nullptr && sqlite3_extended_errcode(connection) == SQLITE_READONLY_ROLLBACK;
}

bool SQLite::mayRollBack(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // Asked for the effective ids, those the library's writes will run under.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

void SQLite::create(bool inMemory) {
    openWithFlags(openReadWrite | openCreate | (inMemory ? openMemory : 0), "create");
}

void SQLite::open(bool readOnly) {
    openWithFlags(readOnly ? openReadOnly : openReadWrite, "open");
}

void SQLite::openWithFlags(int flags, const char*) {
    if (handle_ != nullptr) throw SQLiteErrors::alreadyOpened(Components::SQLite);
    const std::string text = path_.string();
    sqlite3* connection = nullptr;
    // An in-memory database is a private memory file under the pager (Oktra_SQLiteMemoryVfs.h),
    // not the library's in-memory mode, whose every commit costs in proportion to its size.
    const bool inMemory = (flags & openMemory) != 0;
    // The library is thread-safe; each connection is used by one thread at a time.
    const int result = sqlite3_open_v2(text.c_str(), &connection, (flags & ~openMemory) | SQLITE_OPEN_NOMUTEX,
                                       inMemory ? SQLiteMemoryVfs::name() : nullptr);
    if (result != SQLITE_OK) {
        const std::string message = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
        // A failed open leaves the object closed: a later open may succeed.
        sqlite3_close_v2(connection);
        throw SQLiteErrors::openFailed(Components::SQLite, text, message);
    }
    handle_ = connection;
    inMemory_ = inMemory;
    try {
        configure();
        // A memory file's pages are in memory already: its cache saves a copy per read, no more.
        // And the library scans its whole cache at the end of a write that split a page into
        // renumbered siblings (about one commit in eight under the random-keyed commit indexes),
        // so a larger cache costs more than the copies it saves: over 10^5 commits, 16 MiB made
        // each late commit nearly half again as slow, 4 MiB a tenth slower.
        if (inMemory) setPragma("cache_size", "-1024");
        // Nor does it spill a large transaction's dirty pages into the file it would read them
        // back from: they stay in the cache until the commit, as in the library's own mode.
        if (inMemory) setPragma("cache_spill", "OFF");
    } catch (...) {
        // The first read of the file rolls back a write its killed writer left: a read-only
        // connection may not, and a writable one fails to remove the journal from a read-only
        // folder (the only file an open removes). Either way the open says why.
        const int code = sqlite3_extended_errcode(handle_);
        close();
        if (code == SQLITE_READONLY_ROLLBACK || code == SQLITE_IOERR_DELETE)
            throw SQLiteErrors::interruptedWrite(Components::SQLite, text);
        throw;
    }
}

void SQLite::configure() {
    setBusyTimeout(10000);
    const auto options = compileOptions();
    maxLength_ = parseUnsigned(options.at("MAX_LENGTH"));
    pageSize_ = parseSigned(firstRow(getPragma("PAGE_SIZE")));
    // The first step that reads the schema: a file that is no database is refused here, by the
    // statement's prepare, before the tuning below touches it.
    maxPageCount_ = parseSigned(firstRow(getPragma("MAX_PAGE_COUNT")));
    // 16 MiB of pages per connection (the library's default is 2): the indexes of a store of
    // documents by three ids outgrow 2 MiB at a few ten thousand rows.
    setPragma("cache_size", "-16384");
    // Pages read through a map of the file instead of a copy per read (the library writes
    // through the file as before).
    setPragma("mmap_size", "268435456");
}

void SQLite::finalizeStatements() {
    for (auto& [sql, idle] : statements_)
        for (sqlite3_stmt* statement : idle) sqlite3_finalize(statement);
    statements_.clear();
}

void SQLite::close() {
    if (handle_ == nullptr) return;
    finalizeStatements();
    if (sqlite3_close_v2(handle_) == SQLITE_BUSY) {
        std::fputs("SQL_BUSY: on close\n", stdout);
        return;
    }
    handle_ = nullptr;
}

void SQLite::beginTransaction(int32_t mode) {
    if (handle_ == nullptr) throw SQLiteErrors::databaseClosed(Components::SQLite, "Oktra::SQLite::beginTransaction");
    switch (mode) {
        case 0:
            exec("BEGIN TRANSACTION");
            break;
        case 1:
            exec("BEGIN IMMEDIATE TRANSACTION");
            break;
        case 2:
            exec("BEGIN EXCLUSIVE TRANSACTION");
            break;
        default:
            break;
    }
}

void SQLite::commit() {
    if (handle_ == nullptr) throw SQLiteErrors::databaseClosed(Components::SQLite, "Oktra::SQLite::commit");
    exec("COMMIT");
}

void SQLite::rollback() {
    if (handle_ == nullptr) throw SQLiteErrors::databaseClosed(Components::SQLite, "Oktra::SQLite::rollback");
    exec("ROLLBACK");
}

bool SQLite::inTransaction() const {
    return handle_ != nullptr && sqlite3_get_autocommit(handle_) == 0;
}

void SQLite::takeWriteLock() {
    if (!inTransaction() || isReadOnly() || sqlite3_txn_state(handle_, "main") != SQLITE_TXN_NONE) return;
    // A write of no row: it opens the write transaction, through the busy handler. Every file
    // of this system has the blob table; one without it (a bare file of a test) is refused the
    // statement and goes on as before, its first write taking the lock.
    const int result = sqlite3_exec(handle_, "DELETE FROM ox_blob WHERE 0", nullptr, nullptr, nullptr);
    if (result != SQLITE_ERROR) check(result, "Oktra::SQLite::exec");
}

bool SQLite::isReadOnly() const {
    return handle_ == nullptr || sqlite3_db_readonly(handle_, "main") != 0;
}

void SQLite::exec(const std::string& sql) {
    check(sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr), "Oktra::SQLite::exec");
}

void SQLite::check(int result, const char* location) const {
    if (result == SQLITE_OK) return;
    if ((result & 0xff) == SQLITE_BUSY) throw SQLiteErrors::busy(Components::SQLite, location, errorMessage());
    if (metInterruptedWrite(handle_)) throw SQLiteErrors::interruptedWriteMet(Components::SQLite, location);
    throw SQLiteErrors::functionFailed(Components::SQLite, location, errorMessage());
}

std::vector<std::string> SQLite::getPragma(const std::string& name) {
    if (handle_ == nullptr) throw SQLiteErrors::databaseClosed(Components::SQLite, "Oktra::SQLite::getPragma");
    SQLiteStatement statement(*this);
    statement.prepareText("PRAGMA " + name);
    std::vector<std::string> rows;
    while (statement.step()) rows.push_back(statement.columnText(0));
    return rows;
}

void SQLite::setPragma(const std::string& name, const std::string& value) {
    static const std::string location = "Oktra::SQLite::setPragma";
    if (handle_ == nullptr) throw SQLiteErrors::databaseClosed(Components::SQLite, location);
    // Only one statement may run: a value that closes the statement would run what follows it.
    if (!isPragmaName(name))
        throw SQLiteErrors::invalidPragma(Components::SQLite, location, name, "the name is no identifier");
    if (!isPragmaValue(value))
        throw SQLiteErrors::invalidPragma(Components::SQLite, location, name + "=" + value,
                                          "the value is no single token");
    exec("PRAGMA " + name + "=" + value);
}

void SQLite::setBusyTimeout(int32_t milliseconds) {
    setPragma("busy_timeout", std::to_string(milliseconds));
}

std::unordered_map<std::string, std::string> SQLite::compileOptions() {
    std::unordered_map<std::string, std::string> options;
    for (const std::string& row : getPragma("compile_options")) {
        std::vector<std::string> parts;
        size_t start = 0;
        while (start < row.size()) {
            const size_t equal = row.find('=', start);
            if (equal == std::string::npos) {
                parts.push_back(row.substr(start));
                break;
            }
            parts.push_back(row.substr(start, equal - start));
            start = equal + 1;
        }
        if (parts.size() == 1)
            options.emplace(parts[0], "on");
        else if (parts.size() == 2)
            options.emplace(parts[0], parts[1]);
    }
    return options;
}

int32_t SQLite::dataVersion() {
    if (handle_ == nullptr) throw SQLiteErrors::databaseClosed(Components::SQLite, "Oktra::SQLite::getPragma");
    // Asked before every cached answer of the commit database: the statement is kept.
    SQLiteStatement statement(*this, "PRAGMA data_version");
    if (!statement.step()) throw std::out_of_range("the pragma answered no row");
    const int64_t version = statement.columnInt64(0);
    if (version < std::numeric_limits<int32_t>::min() || version > std::numeric_limits<int32_t>::max())
        throw std::out_of_range("stoi");
    return static_cast<int32_t>(version);
}

std::set<std::string> SQLite::tables() {
    if (handle_ == nullptr) throw SQLiteErrors::databaseClosed(Components::SQLite, "Oktra::SQLite::tables");
    SQLiteStatement statement(*this, "SELECT name FROM 'sqlite_master' WHERE type='table'");
    std::set<std::string> names;
    while (statement.step()) names.insert(statement.columnText(0));
    return names;
}

std::optional<int64_t> SQLite::rowIdOf(const std::string& table, const std::string& column, const std::string& value) {
    // Table and column are the callers' constants; the value is bound.
    SQLiteStatement statement(*this);
    statement.prepareText("SELECT rowid FROM '" + table + "' WHERE " + column + "=?");
    statement.bindText(1, value);
    if (!statement.step()) return std::nullopt;
    return statement.columnInt64(0);
}

int64_t SQLite::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(handle_);
}

int64_t SQLite::changes() const {
    return sqlite3_changes64(handle_);
}

int64_t SQLite::totalChanges() const {
    return handle_ == nullptr ? 0 : sqlite3_total_changes64(handle_);
}

std::string SQLite::errorMessage() const {
    return sqlite3_errmsg(handle_);
}

void SQLite::checkOpened(const std::string& component, const std::string& location) const {
    if (handle_ == nullptr) throw SQLiteErrors::databaseClosed(component, location);
}

uint64_t SQLite::maxDatabaseSize() const {
    return static_cast<uint64_t>(pageSize_) * static_cast<uint64_t>(maxPageCount_);
}

uint64_t SQLite::rowLimit() const {
    // A row holds its bytes and the record's header within the library's maximum length.
    constexpr uint64_t margin = 128;
    if (maxLength_ <= margin) return 0;
    return std::min(SQLiteTableBlob::rowLimitCeiling, maxLength_ - margin);
}

uint64_t SQLite::growthRoom() {
    const auto count = [&](const char* sql) {
        SQLiteStatement statement(*this, sql);
        if (!statement.step()) throw std::out_of_range("the pragma answered no row");
        return static_cast<uint64_t>(std::max<int64_t>(statement.columnInt64(0), 0));
    };
    const uint64_t page = static_cast<uint64_t>(std::max<int64_t>(pageSize_, 0));
    const uint64_t pages = count("PRAGMA page_count");
    // Free pages are taken before the file grows.
    const uint64_t reusable = saturatingProduct(std::min(count("PRAGMA freelist_count"), pages), page);
    // Asked again: the maximum page count can be lowered on an open connection.
    const uint64_t maxPages = count("PRAGMA max_page_count");
    uint64_t room = saturatingSum(saturatingProduct(maxPages > pages ? maxPages - pages : 0, page), reusable);

    const char* file = sqlite3_db_filename(handle_, "main");
    if (inMemory_ || file == nullptr || *file == '\0') return room;
    struct statvfs system {};
    if (::statvfs(file, &system) == 0) {
        uint64_t free = saturatingProduct(system.f_bavail, system.f_frsize);
        free = free > freeSpaceMargin ? free - freeSpaceMargin : 0;
        SQLiteStatement mode(*this, "PRAGMA journal_mode");
        if (mode.step() && mode.columnText(0) == "wal") free /= 2;
        room = std::min(room, saturatingSum(free, reusable));
    }
    struct rlimit fileSize {};
    if (::getrlimit(RLIMIT_FSIZE, &fileSize) == 0 && fileSize.rlim_cur != RLIM_INFINITY) {
        const uint64_t used = saturatingProduct(pages, page);
        const uint64_t limit = fileSize.rlim_cur;
        room = std::min(room, saturatingSum(limit > used ? limit - used : 0, reusable));
    }
    return room;
}

sqlite3_stmt* SQLite::takeStatement(const char* sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end() && !found->second.empty()) {
        sqlite3_stmt* statement = found->second.back();
        found->second.pop_back();
        return statement;
    }
    return nullptr;
}

void SQLite::giveStatement(const char* sql, sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A statement of a connection closed meanwhile is not kept.
    if (handle_ == nullptr || sqlite3_db_handle(statement) != handle_) {
        sqlite3_finalize(statement);
        return;
    }
    statements_[sql].push_back(statement);
}

SQLiteSavepoint::SQLiteSavepoint(SQLite& sqlite, Access access) : sqlite_(sqlite) {
    const bool writes = access == Access::write;
    // A read-only or closed connection keeps the plain savepoint: its writes are refused, or its
    // closing reported, as before.
    if (writes && !sqlite_.inTransaction() && !sqlite_.isReadOnly()) {
        sqlite_.exec("BEGIN IMMEDIATE TRANSACTION");
        own_ = true;
    } else {
        // Before the savepoint: a failure leaves nothing to undo, and the lock is the enclosing
        // transaction's either way.
        if (writes) sqlite_.takeWriteLock();
        sqlite_.exec("SAVEPOINT oktra_step");
    }
    open_ = true;
}

void SQLiteSavepoint::release() {
    sqlite_.exec(own_ ? "COMMIT" : "RELEASE oktra_step");
    open_ = false;
}

SQLiteSavepoint::~SQLiteSavepoint() {
    if (!open_ || sqlite_.isClosed()) return;
    // Undo this step's writes only; the error that brought us here is the one that propagates.
    sqlite3_exec(sqlite_.handle(), own_ ? "ROLLBACK" : "ROLLBACK TO oktra_step; RELEASE oktra_step", nullptr, nullptr,
                 nullptr);
}

}  // namespace Oktra
