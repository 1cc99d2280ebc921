/*
 * Stores documents as rows of one table, each found by an attachment id together with an instance
 * id and a concept id. The functions keep no state of their own and work on the connection they
 * are given. The table must exist before rows are read or written, or preparing the SQL fails.
 * Writes report whether a row changed, and no function starts a transaction, so grouping several
 * calls is up to the caller.
 */
#include "Oktra_SQLiteTableAttachment.h"

#include "Oktra_Constants.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteStatement.h"

namespace Oktra::SQLiteTableAttachment {

namespace {

const std::string& component() {
    return Components::SQLiteTableAttachment;
}

// Fills three consecutive parameters from `first`, so the SQL must name the columns in this same
// order. `get` uses 1 to 3; `set` uses 2 to 4, because the data comes first.
void bindRow(SQLiteStatement& statement, int first, const UUId& attachment, const AttachmentRowKey& key) {
    statement.bindUUId(first, attachment);
    statement.bindUUId(first + 1, key.instanceId);
    statement.bindUUId(first + 2, key.conceptRuntimeId);
}

}  // namespace

// A table that already exists is left as it is. The three-column primary key is what makes `set`
// replace a row instead of adding a second one.
void createTable(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), "Oktra::SQLiteTableAttachment::createTable");
    sqlite->exec(
        "CREATE TABLE IF NOT EXISTS ox_attachment (attachment_rid TEXT NOT NULL, instance_id TEXT NOT NULL, "
        "concept_rid TEXT NOT NULL, data BLOB, PRIMARY KEY(attachment_rid, instance_id, concept_rid)) STRICT");
}

bool hasTables(const std::shared_ptr<SQLite>& sqlite) {
    const auto names = sqlite->tables();
    return names.count("ox_metadata") != 0 && names.count("ox_blob") != 0 && names.count("ox_attachment") != 0;
}

// The query asks for no order, so callers must not rely on one. No match gives an empty vector.
std::vector<AttachmentRowKey> keys(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment) {
    sqlite->checkOpened(component(), "Oktra::SQLiteTableAttachment::keys");
    SQLiteStatement statement(*sqlite, "SELECT instance_id, concept_rid FROM ox_attachment WHERE attachment_rid=?");
    statement.bindUUId(1, attachment);
    std::vector<AttachmentRowKey> result;
    while (statement.step()) result.push_back({statement.columnUUId(0), statement.columnUUId(1)});
    return result;
}

// The primary key allows at most one match. Do not keep the result across a `set`: replacing
// inserts a new row, so with rowids 1 and 2 in use, replacing row 1 moves it to 3.
std::optional<int64_t> rowId(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment,
                             const AttachmentRowKey& key) {
    SQLiteStatement statement(
        *sqlite, "SELECT rowid FROM ox_attachment WHERE attachment_rid=? AND instance_id=? AND concept_rid=?");
    bindRow(statement, 1, attachment, key);
    if (!statement.step()) return std::nullopt;
    return statement.columnInt64(0);
}

// Looks up only the rowid, so the document itself is not fetched.
bool has(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment, const AttachmentRowKey& key) {
    sqlite->checkOpened(component(), "Oktra::SQLiteTableAttachment::has");
    return rowId(sqlite, attachment, key).has_value();
}

// An empty optional means there is no row; a row whose data is NULL or empty gives an empty Blob.
std::optional<Blob> get(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment, const AttachmentRowKey& key) {
    sqlite->checkOpened(component(), "Oktra::SQLiteTableAttachment::get");
    SQLiteStatement statement(
        *sqlite, "SELECT data FROM ox_attachment WHERE attachment_rid=? AND instance_id=? AND concept_rid=?");
    bindRow(statement, 1, attachment, key);
    if (!statement.step()) return std::nullopt;
    const std::string_view bytes = statement.columnBytes(0);
    // The view belongs to the statement, which is released on return, so the bytes are copied out
    // here.
    return Blob(bytes.begin(), bytes.end());
}

// A document of exactly the row limit passes the size check; one byte more throws.
bool set(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment, const AttachmentRowKey& key,
         const Blob& document) {
    static const std::string location = "Oktra::SQLiteTableAttachment::set";
    sqlite->checkOpened(component(), location);
    // Refused before anything is written: the row would not hold it.
    if (document.size() > sqlite->rowLimit())
        throw DatabaseErrors::documentTooLarge(component(), location, document.size(), sqlite->rowLimit());
    // The replaced row goes and the new one comes with its bytes in one statement.
    SQLiteStatement statement(*sqlite,
                              "INSERT OR REPLACE INTO ox_attachment (data, attachment_rid, instance_id, concept_rid) "
                              "VALUES (?,?,?,?)");
    // Bound without a copy, which works because `document` outlives the step below.
    statement.bindBlobStatic(1, document.data(), document.size());
    bindRow(statement, 2, attachment, key);
    statement.step();
    // Read straight after the step, before another write on the connection can alter the count.
    return sqlite->changes() != 0;
}

// A missing row is not an error: nothing is deleted and the result is false.
bool del(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment, const AttachmentRowKey& key) {
    sqlite->checkOpened(component(), "Oktra::SQLiteTableAttachment::del");
    SQLiteStatement statement(*sqlite,
                              "DELETE FROM ox_attachment WHERE attachment_rid=? AND instance_id=? AND concept_rid=?");
    bindRow(statement, 1, attachment, key);
    statement.step();
    return sqlite->changes() != 0;
}

}  // namespace Oktra::SQLiteTableAttachment
