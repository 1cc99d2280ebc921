#pragma once
// One prepared statement on a connection, and one handle of incremental blob I/O on one cell.
// Every failing library call becomes an Error carrying the library's text. A statement comes
// from its connection's cache and goes back to it, reset and unbound, when this object ends.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_blob;

namespace Oktra {

class BlobId;
class BlobLayout;
class CommitId;
class SQLite;
class UUId;

class SQLiteStatement {
public:
    explicit SQLiteStatement(SQLite& sqlite) : sqlite_(sqlite) {}
    // Prepared at once.
    SQLiteStatement(SQLite& sqlite, const char* sql) : sqlite_(sqlite) { prepare(sql); }
    ~SQLiteStatement();
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    // `sql` names the statement in the connection's cache: a literal, kept alive by the caller.
    void prepare(const char* sql);
    // A text made at run time: prepared for this object only, finalized with it.
    void prepareText(const std::string& sql);
    // True for a row, false when done.
    bool step();
    void reset();

    void bindInt32(int index, int32_t value);
    void bindInt64(int index, int64_t value);
    void bindDouble(int index, double value);
    // The whole text, inner zero bytes included.
    void bindText(int index, std::string_view text);
    // The text bound without a copy: it must outlive the step.
    void bindTextStatic(int index, std::string_view text);
    void bindZeroBlob(int index, uint64_t size);
    // Bytes bound without a copy: they must outlive the step.
    void bindBlobStatic(int index, const void* bytes, uint64_t size);
    void bindBlobId(int index, const BlobId& id);
    void bindCommitId(int index, const CommitId& id);
    void bindUUId(int index, const UUId& id);
    void bindBlobLayout(int index, const BlobLayout& layout);

    int32_t columnInt32(int index) const;
    int64_t columnInt64(int index) const;
    double columnDouble(int index) const;
    // NULL reads as the empty string.
    std::string columnText(int index) const;
    std::string_view columnTextView(int index) const;
    // The bytes of a BLOB column, valid until the next step or reset.
    std::string_view columnBytes(int index) const;
    bool columnIsNull(int index) const;
    BlobId columnBlobId(int index) const;
    CommitId columnCommitId(int index) const;
    UUId columnUUId(int index) const;
    BlobLayout columnBlobLayout(int index) const;

    std::string errorMessage() const;
    sqlite3_stmt* handle() const { return statement_; }

private:
    void release();

    SQLite& sqlite_;
    const char* sql_ = nullptr;  // the cache's key; null for a statement of our own
    sqlite3_stmt* statement_ = nullptr;
};

class SQLiteBlob {
public:
    explicit SQLiteBlob(sqlite3* connection) : connection_(connection) {}
    ~SQLiteBlob() { close(); }
    SQLiteBlob(const SQLiteBlob&) = delete;
    SQLiteBlob& operator=(const SQLiteBlob&) = delete;

    // flags: 0 read-only, 1 read-write.
    void open(const char* table, const char* column, int64_t rowId, int32_t flags);
    // Moves the open handle to another row of the same table and column.
    void reopen(int64_t rowId);
    int32_t size() const;
    void read(void* destination, int32_t size, int32_t offset);
    void write(const void* source, int32_t size, int32_t offset);
    void close();
    bool isOpen() const { return blob_ != nullptr; }

private:
    sqlite3* connection_;
    sqlite3_blob* blob_ = nullptr;
};

}  // namespace Oktra
