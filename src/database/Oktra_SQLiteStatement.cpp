/*
 * Runs SQL and incremental blob I/O on one connection, turning failed binds, steps and blob calls
 * into exceptions. A statement is prepared, its parameters are bound, and it is stepped until no
 * row is left, with columns read between steps. Whether `sql_` is set decides how a statement
 * ends: given back to the connection's cache, or finalized. Ids and layouts are stored as text, so
 * their binds and reads go through the text methods. The blob class is separate and needs an open
 * handle before bytes can move.
 */
#include "Oktra_SQLiteStatement.h"

#include <sqlite3.h>

#include <limits>

#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_SQLite.h"
#include "Oktra_UUId.h"

namespace Oktra {

namespace {

// An interrupted write met by the connection gets its own error, checked before the general one.
// `sqlite3_errmsg` describes the connection's most recent failure, so call this before making
// other library calls.
[[noreturn]] void failStatement(sqlite3* connection, const char* location) {
    if (SQLite::metInterruptedWrite(connection))
        throw SQLiteErrors::interruptedWriteMet(Components::SQLiteStatement, location);
    throw SQLiteErrors::functionFailed(Components::SQLiteStatement, location, sqlite3_errmsg(connection));
}

// A bind is refused, for example, when the index names no parameter or when the statement has been
// stepped and not yet reset.
void checkBind(sqlite3_stmt* statement, int result, const char* location) {
    if (result != SQLITE_OK) failStatement(sqlite3_db_handle(statement), location);
}

}  // namespace

SQLiteStatement::~SQLiteStatement() {
    release();
}

// Both members are cleared at the end, so a second call does nothing and `prepareText` can rely on
// finding `sql_` null.
void SQLiteStatement::release() {
    if (statement_ == nullptr) return;
    if (sql_ != nullptr)
        sqlite_.giveStatement(sql_, statement_);
    else
        sqlite3_finalize(statement_);
    statement_ = nullptr;
    sql_ = nullptr;
}

// The current statement is released first, so an object holds at most one.
void SQLiteStatement::prepare(const char* sql) {
    release();
    if (sqlite3_stmt* cached = sqlite_.takeStatement(sql)) {
        statement_ = cached;
        sql_ = sql;
        return;
    }
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells the library that the statement will be kept for a long time, as
    // cached ones are.
    if (sqlite3_prepare_v3(sqlite_.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        // A failed prepare leaves a null statement, which finalize accepts. The members are still
        // null from the release, so the object stays empty and can be prepared again.
        sqlite3_finalize(statement);
        failStatement(sqlite_.handle(), "Oktra::SQLiteStatement::prepare");
    }
    statement_ = statement;
    sql_ = sql;
}

// `sql_` stays null after the release, which is what later sends this statement to finalize
// instead of the cache. Only the first statement in the text is compiled.
void SQLiteStatement::prepareText(const std::string& sql) {
    release();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(sqlite_.handle(), sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        failStatement(sqlite_.handle(), "Oktra::SQLiteStatement::prepare");
    }
    statement_ = statement;
}

bool SQLiteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    sqlite3* connection = sqlite3_db_handle(statement_);
    // The result can be an extended code, whose low byte is the primary one: SQLITE_BUSY_SNAPSHOT
    // is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    if ((result & 0xff) == SQLITE_BUSY)
        throw SQLiteErrors::busy(Components::SQLiteStatement, "Oktra::SQLiteStatement::step",
                                 sqlite3_errmsg(connection));
    failStatement(connection, "Oktra::SQLiteStatement::step");
}

// The library's result only repeats the failure of the last step, which has already been thrown.
// Bindings survive a reset, so memory bound without a copy must still be alive if the statement is
// stepped again.
void SQLiteStatement::reset() {
    if (statement_ != nullptr) sqlite3_reset(statement_);
}

// Parameters are counted from 1 in every bind, while columns are counted from 0.
void SQLiteStatement::bindInt32(int index, int32_t value) {
    checkBind(statement_, sqlite3_bind_int(statement_, index, value), "Oktra::SQLiteStatement::bindInt32");
}

void SQLiteStatement::bindInt64(int index, int64_t value) {
    checkBind(statement_, sqlite3_bind_int64(statement_, index, value), "Oktra::SQLiteStatement::bindInt64");
}

void SQLiteStatement::bindDouble(int index, double value) {
    checkBind(statement_, sqlite3_bind_double(statement_, index, value), "Oktra::SQLiteStatement::bindDouble");
}

// SQLITE_TRANSIENT makes the library copy the text before returning, so callers may pass a view of
// a local buffer.
void SQLiteStatement::bindText(int index, std::string_view text) {
    checkBind(statement_,
              sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
              "Oktra::SQLiteStatement::bindText");
}

void SQLiteStatement::bindTextStatic(int index, std::string_view text) {
    // A null pointer would bind NULL: an empty text is bound as no characters.
    checkBind(statement_,
              sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                                  SQLITE_UTF8),
              "Oktra::SQLiteStatement::bindText");
}

// Sets aside `size` zero bytes without building a buffer; the content can then be written in
// pieces through a blob handle.
void SQLiteStatement::bindZeroBlob(int index, uint64_t size) {
    checkBind(statement_, sqlite3_bind_zeroblob64(statement_, index, size), "Oktra::SQLiteStatement::bindZeroBlob");
}

void SQLiteStatement::bindBlobStatic(int index, const void* bytes, uint64_t size) {
    // A null pointer would bind NULL: an empty blob is bound as zero bytes.
    static const uint8_t none = 0;
    // With size 0 only the address of `none` matters; its byte is not read.
    checkBind(statement_, sqlite3_bind_blob64(statement_, index, size == 0 ? &none : bytes, size, SQLITE_STATIC),
              "Oktra::SQLiteStatement::bindBlob");
}

void SQLiteStatement::bindBlobId(int index, const BlobId& id) {
    bindText(index, id.representation());
}

// `text` dies when this returns, so it must go through the copying bind.
void SQLiteStatement::bindCommitId(int index, const CommitId& id) {
    const CommitId::Text text = id.text();
    bindText(index, std::string_view(text.data(), text.size()));
}

// The buffer has no room for a terminator and needs none, because the length is passed with the
// view.
void SQLiteStatement::bindUUId(int index, const UUId& id) {
    char text[36];
    id.writeText(text);
    bindText(index, std::string_view(text, sizeof text));
}

void SQLiteStatement::bindBlobLayout(int index, const BlobLayout& layout) {
    bindText(index, layout.representation());
}

// NULL reads as 0 here; use `columnIsNull` to tell the two apart.
int32_t SQLiteStatement::columnInt32(int index) const {
    return sqlite3_column_int(statement_, index);
}

int64_t SQLiteStatement::columnInt64(int index) const {
    return sqlite3_column_int64(statement_, index);
}

double SQLiteStatement::columnDouble(int index) const {
    return sqlite3_column_double(statement_, index);
}

// The text is fetched before its length, so the count is that of the UTF-8 form. The view points
// into the statement and ends with the next step or reset.
std::string_view SQLiteStatement::columnTextView(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    if (text == nullptr) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement_, index))};
}

std::string SQLiteStatement::columnText(int index) const {
    return std::string(columnTextView(index));
}

// The library returns a null pointer for an empty blob as well as for NULL, so both give an empty
// view.
std::string_view SQLiteStatement::columnBytes(int index) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, index));
    if (bytes == nullptr) return {};
    return {bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, index))};
}

// Ask before reading the column as another type: after a conversion the library no longer defines
// the reported type.
bool SQLiteStatement::columnIsNull(int index) const {
    return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

BlobId SQLiteStatement::columnBlobId(int index) const {
    return BlobId::parse(columnTextView(index));
}

CommitId SQLiteStatement::columnCommitId(int index) const {
    return CommitId::parse(columnTextView(index));
}

UUId SQLiteStatement::columnUUId(int index) const {
    return UUId(columnTextView(index));
}

BlobLayout SQLiteStatement::columnBlobLayout(int index) const {
    return BlobLayout::parse(columnText(index));
}

// This is the connection's latest error, which may come from another statement.
std::string SQLiteStatement::errorMessage() const {
    return sqlite3_errmsg(sqlite_.handle());
}

// Only tables of the "main" database are reached, not temporary or attached ones. No handle should
// be open yet, since `blob_` is overwritten.
void SQLiteBlob::open(const char* table, const char* column, int64_t rowId, int32_t flags) {
    if (sqlite3_blob_open(connection_, "main", table, column, rowId, flags, &blob_) != SQLITE_OK) {
        // The library hands out a null handle on failure.
        blob_ = nullptr;
        throw SQLiteErrors::functionFailed(Components::SQLiteBlob, "Oktra::SQLiteBlob::open",
                                           sqlite3_errmsg(connection_));
    }
}

void SQLiteBlob::reopen(int64_t rowId) {
    if (sqlite3_blob_reopen(blob_, rowId) != SQLITE_OK) {
        // The message is copied before the close, which can change the connection's error text.
        // After a failed move the handle is unusable, so the object ends up closed and must be
        // opened again.
        const std::string message = sqlite3_errmsg(connection_);
        close();
        throw SQLiteErrors::functionFailed(Components::SQLiteBlob, "Oktra::SQLiteBlob::open", message);
    }
}

int32_t SQLiteBlob::size() const {
    return blob_ == nullptr ? 0 : sqlite3_blob_bytes(blob_);
}

// The range must lie inside the blob: reading 4 bytes at offset 8 of a 10-byte blob throws. A size
// of 0 returns before the handle is touched.
void SQLiteBlob::read(void* destination, int32_t size, int32_t offset) {
    if (size == 0) return;
    if (sqlite3_blob_read(blob_, destination, size, offset) != SQLITE_OK)
        throw SQLiteErrors::functionFailed(Components::SQLiteBlob, "Oktra::SQLiteBlob::read",
                                           sqlite3_errmsg(connection_));
}

// Writing cannot change the blob's length, so the cell must already have its final size. A handle
// opened read-only makes this throw.
void SQLiteBlob::write(const void* source, int32_t size, int32_t offset) {
    if (size == 0) return;
    if (sqlite3_blob_write(blob_, source, size, offset) != SQLITE_OK)
        throw SQLiteErrors::functionFailed(Components::SQLiteBlob, "Oktra::SQLiteBlob::write",
                                           sqlite3_errmsg(connection_));
}

// Clearing the handle lets the destructor run harmlessly after an explicit close.
void SQLiteBlob::close() {
    if (blob_ == nullptr) return;
    sqlite3_blob_close(blob_);
    blob_ = nullptr;
}

}  // namespace Oktra
