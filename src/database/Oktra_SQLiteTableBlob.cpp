/*
 * Keeps each blob in ox_blob as rows that share an identifier, every row covering one byte range.
 * A blob arrives whole and already frozen through create, or createZero reserves zero-filled rows
 * that write fills and freeze closes. A stream takes a similar path under a temporary identifier
 * and gets its blob id only in streamClose, which renames and freezes its rows. Access by offset
 * goes through rowAt and walkRows: a query finds the row covering the offset, then an incremental
 * handle moves that row's share of the bytes. The frozen flag ties these together: write and
 * streamWrite refuse frozen rows, while get and read refuse unfrozen ones.
 */
#include "Oktra_SQLiteTableBlob.h"

#include <algorithm>
#include <limits>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_Constants.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteStatement.h"

namespace Oktra::SQLiteTableBlob {

namespace {

const std::string& component() {
    return Components::SQLiteTableBlob;
}
std::string locationOf(const char* operation) {
    return std::string("Oktra::SQLiteTableBlob::") + operation;
}

// These two names open the incremental handles, while the SQL texts below spell the table and
// column out themselves; a rename has to reach both.
constexpr const char* table = "ox_blob";
constexpr const char* column = "data";
// The prefix of the identifier of an open stream's rows.
constexpr const char* streamPrefix = "sid-";

// The prefix keeps a stream's rows apart from those stored under a blob's own representation, so
// lookups by blob id do not meet a stream until streamClose renames it.
std::string streamIdentifier(const UUId& streamId) {
    return streamPrefix + streamId.representation();
}

// One row found by offset: where it lies in its blob and what the blob is.
struct RowAt {
    int64_t rowId;
    bool chunked;
    bool frozen;
    // Offsets within the whole blob, both ends inclusive: a row of 10 bytes at the very start has
    // start 0 and end 9. An empty blob also has 0 and 0, so only size tells it from a blob of one
    // byte.
    uint64_t start;
    uint64_t end;
    // The size of the whole blob, repeated in each of its rows, not the bytes held by this row. It
    // lets a range be checked against the blob from whichever row was found.
    uint64_t size;
};

// The statement must take the identifier and the offset as its parameters and select rowid,
// chunked, frozen, start, end and size in that order, since the columns are read by position. It
// is reset on entry, so one prepared statement serves every step of walkRows. The offset is bound
// as a signed 64-bit number, which is why callers check its range first.
std::optional<RowAt> rowAt(SQLiteStatement& statement, std::string_view identifier, uint64_t offset) {
    statement.reset();
    statement.bindText(1, identifier);
    statement.bindInt64(2, static_cast<int64_t>(offset));
    if (!statement.step()) return std::nullopt;
    // The columns are copied out before the reset below, after which the statement no longer
    // offers them.
    const RowAt row{statement.columnInt64(0),
                    statement.columnInt32(1) != 0,
                    statement.columnInt32(2) != 0,
                    static_cast<uint64_t>(statement.columnInt64(3)),
                    static_cast<uint64_t>(statement.columnInt64(4)),
                    static_cast<uint64_t>(statement.columnInt64(5))};
    // No statement stays active while the row's bytes move or a step is undone.
    statement.reset();
    return row;
}

// Moves `size` bytes at `offset` of a blob between memory and its rows, row by row. Each row
// found must hold the offset within the handle's 32-bit reach; a file that says otherwise is
// refused rather than trusted.
template <typename Transfer>
void walkRows(SQLite& sqlite, SQLiteStatement& statement, std::string_view identifier, const std::string& subject,
              const std::string& location, uint64_t offset, uint64_t size, int32_t flags, Transfer transfer) {
    // One handle serves the whole walk: opened on the first row, then moved to each following row
    // with reopen.
    SQLiteBlob handle(sqlite.handle());
    uint64_t done = 0;
    while (done < size) {
        const uint64_t current = offset + done;
        const auto row = rowAt(statement, identifier, current);
        // Also catches a gap in the chunk rows, where no row covers the current offset. Past this
        // check the row holds the current offset, so count below is at least 1 and the loop
        // advances.
        if (!row || row->end < current || current < row->start)
            throw SQLiteBlobErrors::invalidOffset(component(), location, current, subject);
        const uint64_t within = current - row->start;
        // The share of this row is what is still wanted or what the row has left, whichever is
        // smaller. With rows 0-9 and 10-19, 5 bytes at offset 8 give within 8 and count 2 from the
        // first row, then within 0 and count 3 from the second.
        const uint64_t count = std::min(size - done, row->end - current + 1);
        // The order matters: once within is known to be at most the 32-bit maximum, the
        // subtraction cannot wrap, and comparing count with the remainder avoids an addition that
        // could.
        if (within > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
            count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) - within)
            throw SQLiteBlobErrors::invalidOffset(component(), location, current, subject);
        if (handle.isOpen())
            handle.reopen(row->rowId);
        else
            handle.open(table, column, row->rowId, flags);
        // The transfer gets done as its position in the caller's memory and within as the position
        // in the row; the two differ as soon as a walk starts inside a row or crosses into
        // another.
        transfer(handle, done, static_cast<int32_t>(count), static_cast<int32_t>(within));
        done += count;
    }
}

// Reads one row completely, sizing the buffer from the handle rather than from the size column.
// For a chunked blob this would be a single chunk, so callers turn chunked blobs away first.
void readWhole(SQLite& sqlite, int64_t rowId, Blob& bytes) {
    SQLiteBlob handle(sqlite.handle());
    handle.open(table, column, rowId, 0);
    bytes.resize(static_cast<size_t>(handle.size()));
    handle.read(bytes.data(), handle.size(), 0);
}

// Inserts the zero-filled rows of a reservation or a stream; more than one row is one step.
bool insertZeroRows(SQLite& sqlite, const char* sql, const std::string& identifier, const BlobLayout& layout,
                    uint64_t size, bool stream) {
    // The row limit must not be zero, or the loop below would take no bytes and never end;
    // createTable refuses a database with such a limit.
    const uint64_t limit = sqlite.rowLimit();
    const bool chunked = size > limit;
    std::optional<SQLiteSavepoint> step;
    if (chunked) step.emplace(sqlite);
    SQLiteStatement statement(sqlite, sql);
    uint64_t start = 0;
    uint64_t rest = size;
    bool inserted = false;
    // The body runs once even for size 0, so an empty blob still gets its row. With a limit of
    // 2000000000, a size of 5000000000 gives three rows: 0 to 1999999999, 2000000000 to 3999999999
    // and 4000000000 to 4999999999, each with size 5000000000 and chunked 1.
    do {
        const uint64_t chunk = std::min(rest, limit);
        statement.reset();
        statement.bindText(1, identifier);
        statement.bindBlobLayout(2, layout);
        statement.bindInt64(3, static_cast<int64_t>(size));
        statement.bindInt32(4, chunked ? 1 : 0);
        statement.bindInt64(5, static_cast<int64_t>(start));
        // The end is inclusive, hence the minus one; an empty chunk keeps end equal to start, so
        // that offset 0 of an empty blob still finds its row.
        statement.bindInt64(6, static_cast<int64_t>(chunk == 0 ? start : start + chunk - 1));
        statement.bindInt32(7, 0);
        // The stream's SQL has one more placeholder, the stream flag, ahead of the data, so the
        // data moves from position 8 to 9. The two SQL texts of the callers must keep to this
        // order.
        if (stream) {
            statement.bindInt32(8, 1);
            statement.bindZeroBlob(9, chunk);
        } else {
            statement.bindZeroBlob(8, chunk);
        }
        statement.step();
        // With INSERT OR IGNORE a row that already exists changes nothing, so this turns false.
        // The value returned is that of the last row.
        inserted = sqlite.changes() != 0;
        start += chunk;
        rest -= chunk;
    } while (rest != 0);
    if (step) step->release();
    return inserted;
}

// What the rows of a reservation take besides their bytes, in the file's pages: an overflow page
// carries its page less the link to the next; each row adds cells to the table and to its
// index, and may split a page of each on the way; a few pages more for the trees' upper levels.
constexpr uint64_t overflowPageLink = 4;
constexpr uint64_t pagesPerRow = 4;
constexpr uint64_t pagesPerReservation = 16;

// The largest reservation whose rows fit in what the file can still take.
uint64_t reservationLimit(SQLite& sqlite) {
    // For example, 40960000 bytes of room in pages of 4096 are 10000 pages. With a row limit of
    // 2000000000 that is one row, so the overhead is 16 + 4 = 20 pages, and the limit is 9980 *
    // 4092 = 40838160 bytes.
    const uint64_t room = sqlite.growthRoom();
    const uint64_t page = static_cast<uint64_t>(std::max<int64_t>(sqlite.pageSize(), 0));
    // Guards the division below against a page size of zero and the later subtraction against
    // wrapping; a negative page size has already become zero.
    if (page <= overflowPageLink) return 0;
    const uint64_t pages = room / page;
    // At most as many rows as the room holds rows of rowLimit bytes, and one more.
    const uint64_t rows = room / std::max<uint64_t>(sqlite.rowLimit(), 1) + 1;
    const uint64_t overhead = pagesPerReservation + pagesPerRow * rows;
    // When the overhead alone takes all the pages, the limit is 0 and just an empty reservation
    // passes.
    return pages > overhead ? (pages - overhead) * (page - overflowPageLink) : 0;
}

// A reservation writes all its zero-filled rows at once: one that would not fit (the disk, the
// file-size limit, the maximum page count) is refused before the first of them.
void checkReservationFits(SQLite& sqlite, const std::string& location, uint64_t size, const std::string& subject) {
    const uint64_t limit = reservationLimit(sqlite);
    if (size > limit) throw SQLiteBlobErrors::greaterThan(component(), location, size, limit, "database size", subject);
}

}  // namespace

void checkBlobIdIsValid(const std::string& component, const std::string& location, const BlobId& blobId) {
    if (!blobId.isValid()) throw SQLiteBlobErrors::invalidBlobId(component, location);
}

void createTable(const std::shared_ptr<SQLite>& sqlite) {
    const std::string location = locationOf("createTable");
    sqlite->checkOpened(component(), location);
    // A row holds its other columns besides the data, so SQLite's length limit must exceed the row
    // limit by a margin. With a row limit of 2000000000 the maximum length has to be at least
    // 2000000128.
    const uint64_t required = sqlite->rowLimit() + 128;
    if (sqlite->rowLimit() == 0 || sqlite->maxLength() < required)
        throw SQLiteBlobErrors::maximumLength(component(), location, sqlite->maxLength(), required);
    // The key of identifier and start lets the chunks of one blob stand side by side, yet makes a
    // second first row for the same blob a conflict; the INSERT OR IGNORE statements rely on that.
    // Because frozen defaults to 1, create can leave it out, while reservations have to bind 0.
    sqlite->exec(
        "CREATE TABLE IF NOT EXISTS ox_blob (identifier TEXT, layout TEXT, size INTEGER DEFAULT 0, chunked INTEGER "
        "DEFAULT 0, start INTEGER DEFAULT 0, end INTEGER DEFAULT 0, frozen INTEGER DEFAULT 1, stream INTEGER DEFAULT "
        "0, data BLOB, PRIMARY KEY(identifier, start)) STRICT");
}

bool create(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId, const BlobLayout& layout, const Blob& blob) {
    const std::string location = locationOf("create");
    sqlite->checkOpened(component(), location);
    const uint64_t size = blob.size();
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "blob size", size);
    // This path writes a single row and never splits; a larger blob has to go through createZero
    // or a stream.
    if (size > sqlite->rowLimit()) throw SQLiteBlobErrors::over2GB(component(), location, blobId.representation());
    // The row and its bytes in one statement: it is there whole, frozen, or not at all.
    SQLiteStatement statement(*sqlite,
                              "INSERT OR IGNORE INTO ox_blob (identifier, layout, size, end, data) VALUES (?, ?, ?, ?, "
                              "?)");
    statement.bindBlobId(1, blobId);
    statement.bindBlobLayout(2, layout);
    statement.bindInt64(3, static_cast<int64_t>(size));
    // Inclusive end: 5 bytes give 4, and an empty blob gives 0 instead of wrapping below zero.
    statement.bindInt64(4, size == 0 ? 0 : static_cast<int64_t>(size - 1));
    statement.bindBlobStatic(5, blob.data(), size);
    statement.step();
    // False means that a first row for this id was already there, frozen or not, and was left
    // untouched.
    return sqlite->changes() != 0;
}

std::set<BlobId> createBlobs(const std::shared_ptr<SQLite>& sqlite,
                             const std::vector<std::shared_ptr<const BlobData>>& blobs) {
    sqlite->checkOpened(component(), locationOf("createBlobs"));
    // All or none, inside the caller's transaction when there is one.
    SQLiteSavepoint step(*sqlite);
    std::set<BlobId> inserted;
    for (const auto& data : blobs) {
        // The result names just the blobs added by this call. One already stored, or listed twice,
        // makes create return false and is passed over without an error.
        if (create(sqlite, data->blobId(), data->blobLayout(), data->blob())) inserted.insert(data->blobId());
    }
    step.release();
    return inserted;
}

// Returns true when rows were added, and false when a frozen blob or a reservation of the same
// shape already holds the id. After false, the bytes written so far into such a reservation are
// still there, so filling it can go on.
bool createZero(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId, const BlobLayout& layout, uint64_t size) {
    const std::string location = locationOf("createZero");
    sqlite->checkOpened(component(), location);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "size", size);
    if (size > sqlite->maxDatabaseSize())
        throw SQLiteBlobErrors::greaterThan(component(), location, size, sqlite->maxDatabaseSize(), "database size",
                                            blobId.representation());
    // An unfinished reservation of another size or layout (an upload cut short, a peer that
    // misstated the blob) would block every honest fill of this id: it gives way to this one.
    // A frozen blob, or a reservation of the same shape, stays as it is, and nothing is added
    // to it.
    SQLiteSavepoint step(*sqlite);
    bool replace = false;
    {
        // The first row speaks for the whole blob, because size, layout and frozen are the same in
        // each of its chunks.
        SQLiteStatement existing(*sqlite, "SELECT frozen, size, layout FROM ox_blob WHERE identifier=? AND start=0");
        existing.bindBlobId(1, blobId);
        if (existing.step()) {
            // A frozen row ends the test at once, whatever its size. For an unfinished reservation
            // of 100 bytes, a request for 200 replaces it, as does one for 100 with another
            // layout; 100 with the same layout keeps it.
            replace = existing.columnInt32(0) == 0 && (static_cast<uint64_t>(existing.columnInt64(1)) != size ||
                                                       existing.columnText(2) != layout.representation());
            if (!replace) {
                // The lookup still stands on its row here, so it is reset before the savepoint is
                // released; on the other path the closing brace ends it before any row is deleted.
                existing.reset();
                step.release();
                return false;
            }
        }
    }
    // Measured before the old rows are deleted, so the pages they are about to free are not
    // counted in the room.
    checkReservationFits(*sqlite, location, size, blobId.representation());
    if (replace) {
        // All the old rows have to go, not just the first: the new reservation may have fewer
        // chunks, and leftovers would stay behind under the same identifier.
        SQLiteStatement drop(*sqlite, "DELETE FROM ox_blob WHERE identifier=?");
        drop.bindBlobId(1, blobId);
        drop.step();
    }
    const bool inserted =
        insertZeroRows(*sqlite,
                       "INSERT OR IGNORE INTO ox_blob (identifier, layout, size, chunked, start, end, frozen, data) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       blobId.representation(), layout, size, false);
    step.release();
    return inserted;
}

UUId streamCreate(const std::shared_ptr<SQLite>& sqlite, const BlobLayout& layout, uint64_t size) {
    const std::string location = locationOf("streamCreate");
    sqlite->checkOpened(component(), location);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "size", size);
    const UUId streamId = UUId::create();
    const std::string identifier = streamIdentifier(streamId);
    if (size > sqlite->maxDatabaseSize())
        throw SQLiteBlobErrors::greaterThan(component(), location, size, sqlite->maxDatabaseSize(), "database size",
                                            identifier);
    // The room is read and taken in one step.
    SQLiteSavepoint step(*sqlite);
    checkReservationFits(*sqlite, location, size, identifier);
    // A plain INSERT, unlike in createZero: the identifier is freshly made, so a clash is an error
    // and not a case to pass over.
    insertZeroRows(*sqlite,
                   "INSERT INTO ox_blob (identifier, layout, size, chunked, start, end, frozen, stream, data) VALUES "
                   "(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   identifier, layout, size, true);
    step.release();
    return streamId;
}

namespace {

// The checks and the transfer shared by write and streamWrite.
void writeAt(SQLite& sqlite, const char* sql, const std::string& identifier, const std::string& location,
             const std::string& offsetSubject, const std::string& frozenSubject, const std::string& sizeSubject,
             const void* bytes, uint64_t size, uint64_t offset) {
    // The rows checked are the rows written (none frozen or replaced between), and a write over
    // several rows lands whole or not at all: one step.
    SQLiteSavepoint step(sqlite);
    {
        SQLiteStatement statement(sqlite, sql);
        const auto row = rowAt(statement, identifier, offset);
        // The checks go from a missing row to a frozen one to a range that runs past the end.
        // Looking at one row's frozen flag is enough, because freeze and streamClose set it on all
        // rows of an identifier in one statement.
        if (!row) throw SQLiteBlobErrors::invalidOffset(component(), location, offset, offsetSubject);
        if (row->frozen) throw SQLiteBlobErrors::frozen(component(), location, frozenSubject);
        // Both numbers have passed the signed 64-bit check, so their unsigned sum cannot wrap. A
        // blob of 10 bytes takes 4 bytes at offset 6 but refuses 5.
        if (row->size < size + offset)
            throw SQLiteBlobErrors::invalidSize(component(), location, size, offset, row->size, sizeSubject);
        const auto* source = static_cast<const uint8_t*>(bytes);
        // The flag 1 opens the handle for writing; read passes 0. With no bytes to write, the
        // checks above have still been made.
        if (size != 0)
            walkRows(sqlite, statement, identifier, offsetSubject, location, offset, size, 1,
                     [&](SQLiteBlob& handle, uint64_t done, int32_t count, int32_t within) {
                         handle.write(source + done, count, within);
                     });
    }
    step.release();
}

}  // namespace

void write(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId, const void* bytes, uint64_t size,
           uint64_t offset) {
    const std::string location = locationOf("write");
    sqlite->checkOpened(component(), location);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "size", size);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "offset", offset);
    const std::string subject = blobId.representation();
    // Only the offset is held against the database size here; a range that starts inside the blob
    // and runs past it is refused in writeAt. A write of no bytes still needs a row at its offset,
    // unlike in streamWrite.
    if (offset >= sqlite->maxDatabaseSize())
        throw SQLiteBlobErrors::greaterThan(component(), location, offset, sqlite->maxDatabaseSize(), "database size",
                                            subject);
    writeAt(*sqlite,
            "SELECT rowid, chunked, frozen, start, end, size FROM ox_blob WHERE identifier=? AND ? BETWEEN start AND "
            "end",
            subject, location, subject, subject, subject, bytes, size, offset);
}

void streamWrite(const std::shared_ptr<SQLite>& sqlite, const UUId& streamId, const void* bytes, uint64_t size,
                 uint64_t offset) {
    const std::string location = locationOf("streamWrite");
    sqlite->checkOpened(component(), location);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "size", size);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "offset", offset);
    const std::string plain = streamId.representation();
    // Compares the end of the range, not just its start, and comes before the return for an empty
    // piece, so an empty piece at too large an offset is refused too.
    if (size + offset > sqlite->maxDatabaseSize())
        throw SQLiteBlobErrors::greaterThan(component(), location, size + offset, sqlite->maxDatabaseSize(),
                                            "database size", plain);
    // Nothing to write: not even an offset to find (an empty piece at the end of a full stream).
    if (size == 0) return;
    const std::string braced = streamId.bracedRepresentation();
    writeAt(*sqlite,
            "SELECT rowid,  chunked, frozen, start, end, size FROM ox_blob WHERE identifier=? AND ? BETWEEN start AND "
            "end and stream=1",
            streamIdentifier(streamId), location, braced, braced, plain, bytes, size, offset);
}

void absentStreamWrite(const UUId& streamId, uint64_t size, uint64_t offset) {
    // Reports the location of streamWrite, so that the caller sees the same error as from a real
    // call on a stream that is not there.
    const std::string location = locationOf("streamWrite");
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "size", size);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "offset", offset);
    if (size == 0) return;
    throw SQLiteBlobErrors::invalidOffset(component(), location, offset, streamId.bracedRepresentation());
}

// Turns a stream into the blob blobId, with three outcomes: a frozen blob of that id wins and the
// stream's rows are dropped, an unfinished reservation is deleted and replaced, and otherwise the
// rows are simply renamed. The caller decides that the stream is complete; its rows are taken as
// they stand.
void streamClose(const std::shared_ptr<SQLite>& sqlite, const UUId& streamId, const BlobId& blobId) {
    sqlite->checkOpened(component(), locationOf("streamClose"));
    const std::string identifier = streamIdentifier(streamId);
    SQLiteSavepoint step(*sqlite);
    SQLiteStatement streamRows(*sqlite, "SELECT identifier from ox_blob WHERE identifier=?");
    streamRows.bindText(1, identifier);
    if (!streamRows.step()) {
        streamRows.reset();
        step.release();
        return;  // no such stream: nothing to close
    }
    streamRows.reset();

    SQLiteStatement stored(*sqlite, "SELECT frozen FROM ox_blob WHERE identifier=? AND start=0");
    stored.bindBlobId(1, blobId);
    const bool exists = stored.step();
    // Read before the reset, and only if there is a row. All the cases below depend on this one
    // flag.
    const bool frozen = exists && stored.columnInt32(0) != 0;
    stored.reset();
    if (frozen) {
        // The blob is stored whole already: the stream's copy goes.
        SQLiteStatement drop(*sqlite, "DELETE from ox_blob WHERE identifier=?");
        drop.bindText(1, identifier);
        drop.step();
    } else {
        if (exists) {
            // An unfinished reservation of the same id gives way to the complete bytes.
            SQLiteStatement drop(*sqlite, "DELETE FROM ox_blob WHERE identifier=?");
            drop.bindBlobId(1, blobId);
            drop.step();
        }
        // One statement renames and freezes all chunks together, so no reader finds the blob
        // partly renamed. The reservation's rows must be gone by now, as their identifier and
        // start would collide with the renamed ones.
        SQLiteStatement rename(*sqlite, "UPDATE ox_blob SET identifier=?, frozen=1, stream=0 WHERE identifier=?");
        rename.bindBlobId(1, blobId);
        rename.bindText(2, identifier);
        rename.step();
    }
    step.release();
}

// Deleting a stream that is absent, or already closed under its blob id, matches no row and is not
// an error.
void streamDelete(const std::shared_ptr<SQLite>& sqlite, const UUId& streamId) {
    sqlite->checkOpened(component(), locationOf("streamDelete"));
    SQLiteStatement drop(*sqlite, "DELETE from ox_blob WHERE identifier=?");
    drop.bindText(1, streamIdentifier(streamId));
    drop.step();
}

// Ids whose rows are already gone match nothing and are passed over. A stream closed in the
// meantime no longer carries its stream identifier, so its blob survives this call.
void dropUnfinished(const std::shared_ptr<SQLite>& sqlite, const std::vector<UUId>& streamIds,
                    const std::set<BlobId>& reservations) {
    sqlite->checkOpened(component(), locationOf("dropUnfinished"));
    SQLiteSavepoint step(*sqlite);
    {
        SQLiteStatement stream(*sqlite, "DELETE from ox_blob WHERE identifier=?");
        for (const UUId& streamId : streamIds) {
            stream.reset();
            stream.bindText(1, streamIdentifier(streamId));
            stream.step();
        }
        SQLiteStatement reservation(*sqlite, "DELETE FROM ox_blob WHERE identifier=? AND frozen=0 AND stream=0");
        for (const BlobId& blobId : reservations) {
            reservation.reset();
            reservation.bindBlobId(1, blobId);
            reservation.step();
        }
    }
    step.release();
}

// Returns nothing for an id that is absent, but throws for one that is unfinished or chunked, so a
// caller can tell a missing blob from one that cannot be had this way. Chunked blobs are read
// piecewise with read.
std::optional<Blob> get(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId) {
    const std::string location = locationOf("get");
    sqlite->checkOpened(component(), location);
    SQLiteStatement statement(*sqlite, "SELECT rowId, chunked, frozen FROM ox_blob WHERE identifier=? AND start=0");
    statement.bindBlobId(1, blobId);
    if (!statement.step()) return std::nullopt;
    const int64_t rowId = statement.columnInt64(0);
    if (statement.columnInt32(2) == 0)
        throw SQLiteBlobErrors::notFrozen(component(), location, blobId.representation());
    if (statement.columnInt32(1) != 0) throw SQLiteBlobErrors::over2GB(component(), location, blobId.representation());
    // The row id is already copied; the query ends before the handle opens on the row.
    statement.reset();
    Blob bytes;
    readWhole(*sqlite, rowId, bytes);
    return bytes;
}

void read(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId, void* destination, uint64_t size,
          uint64_t offset) {
    const std::string location = locationOf("read");
    sqlite->checkOpened(component(), location);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "size", size);
    SQLiteBlobErrors::checkFitsInInt64(component(), location, "offset", offset);
    const std::string subject = blobId.representation();
    SQLiteStatement statement(
        *sqlite,
        "SELECT rowid, chunked, frozen, start, end, size FROM ox_blob WHERE identifier=? AND ? BETWEEN start AND end");
    // An offset equal to the size of a non-empty blob finds no row, so even a read of 0 bytes
    // there is refused. An empty blob does accept 0 bytes at offset 0, as its row covers that
    // offset.
    const auto row = rowAt(statement, subject, offset);
    if (!row) throw SQLiteBlobErrors::invalidOffset(component(), location, offset, subject);
    if (!row->frozen) throw SQLiteBlobErrors::notFrozen(component(), location, subject);
    if (row->size < size + offset)
        throw SQLiteBlobErrors::invalidSize(component(), location, size, offset, row->size, subject);
    auto* target = static_cast<uint8_t*>(destination);
    walkRows(*sqlite, statement, subject, subject, location, offset, size, 0,
             [&](SQLiteBlob& handle, uint64_t done, int32_t count, int32_t within) {
                 handle.read(target + done, count, within);
             });
}

// Reads one row by its id, such as the one info reports, without looking up the identifier. The
// row must hold exactly size bytes: a shorter or longer one is refused before anything is written
// to destination.
void blobRead(const std::shared_ptr<SQLite>& sqlite, int64_t rowId, void* destination, uint64_t size) {
    const std::string location = locationOf("blobRead");
    sqlite->checkOpened(component(), location);
    if (size > sqlite->rowLimit()) throw SQLiteBlobErrors::rowIdOver2GB(component(), location, rowId);
    SQLiteBlob handle(sqlite->handle());
    handle.open(table, column, rowId, 0);
    const auto stored = static_cast<uint64_t>(handle.size());
    if (stored != size) throw SQLiteErrors::blobSizeMismatchForRowId(component(), location, rowId, stored, size);
    handle.read(destination, static_cast<int32_t>(size), 0);
}

// Ids without a row are skipped, so the result may be shorter than the request, whereas a chunked
// blob fails the whole call.
std::vector<std::shared_ptr<const BlobData>> datas(const std::shared_ptr<SQLite>& sqlite,
                                                   const std::set<BlobId>& blobIds) {
    const std::string location = locationOf("datas");
    sqlite->checkOpened(component(), location);
    std::vector<std::shared_ptr<const BlobData>> result;
    SQLiteReadScope scope(*sqlite, blobIds.size());
    {
        SQLiteStatement statement(*sqlite, "SELECT rowId, chunked, layout FROM ox_blob WHERE identifier=? AND start=0");
        for (const BlobId& blobId : blobIds) {
            statement.reset();
            statement.bindBlobId(1, blobId);
            if (!statement.step()) continue;
            if (statement.columnInt32(1) != 0)
                throw SQLiteBlobErrors::over2GB(component(), location, blobId.representation());
            // The row id and layout are taken before the reset; the same statement is bound again
            // for the next id.
            const int64_t rowId = statement.columnInt64(0);
            const BlobLayout layout = statement.columnBlobLayout(2);
            statement.reset();
            Blob bytes;
            readWhole(*sqlite, rowId, bytes);
            result.push_back(BlobData::make(blobId, layout, std::move(bytes)));
        }
    }
    scope.release();
    // Smallest first; blobs of equal size keep the order they have in the set of ids.
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->size() < b->size(); });
    return result;
}

namespace {
// Gives null for an id that is absent or not frozen yet, as the query filters on frozen. The
// columns are read by position, so their order must match infoStatement. The reset at the start
// makes the statement reusable over many ids.
std::shared_ptr<const BlobInfo> infoOf(SQLiteStatement& statement, const BlobId& blobId) {
    statement.reset();
    statement.bindBlobId(1, blobId);
    if (!statement.step()) return nullptr;
    return BlobInfo::make(blobId, statement.columnBlobLayout(0), static_cast<uint64_t>(statement.columnInt64(1)),
                          statement.columnInt32(2) != 0, statement.columnInt64(3));
}
constexpr const char* infoStatement =
    "SELECT layout, size, chunked, rowId FROM ox_blob WHERE identifier=? AND start=0 and frozen=1";
}  // namespace

std::shared_ptr<const BlobInfo> info(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId) {
    sqlite->checkOpened(component(), locationOf("info"));
    SQLiteStatement statement(*sqlite, infoStatement);
    return infoOf(statement, blobId);
}

std::vector<std::shared_ptr<const BlobInfo>> infos(const std::shared_ptr<SQLite>& sqlite,
                                                   const std::set<BlobId>& blobIds) {
    sqlite->checkOpened(component(), locationOf("infos"));
    SQLiteReadScope scope(*sqlite, blobIds.size());
    std::vector<std::shared_ptr<const BlobInfo>> result;
    {
        // The inner block ends the statement before the read scope is released.
        SQLiteStatement statement(*sqlite, infoStatement);
        for (const BlobId& blobId : blobIds)
            if (auto found = infoOf(statement, blobId)) result.push_back(std::move(found));
    }
    scope.release();
    return result;
}

std::set<BlobId> ids(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("ids"));
    // Taking only first rows gives one entry per blob however many chunks it has. The frozen
    // condition leaves out reservations as well as open streams, whose identifiers are not blob
    // ids.
    SQLiteStatement statement(*sqlite, "SELECT identifier FROM ox_blob WHERE start=0 and frozen=1");
    std::set<BlobId> result;
    while (statement.step()) result.insert(statement.columnBlobId(0));
    return result;
}

std::shared_ptr<const BlobStatistics> statistics(const std::shared_ptr<SQLite>& sqlite) {
    sqlite->checkOpened(component(), locationOf("statistics"));
    // Each first row carries the size of its whole blob, so a blob of 5000000000 bytes in three
    // rows counts once and adds 5000000000 to the sum. Adding up all rows would count it three
    // times.
    SQLiteStatement statement(
        *sqlite, "select COUNT(size), SUM(size), MIN(size), MAX(size) from ox_blob WHERE start=0 and frozen=1");
    if (!statement.step()) return BlobStatistics::make(0, 0, 0, 0);
    return BlobStatistics::make(
        static_cast<uint64_t>(statement.columnInt64(0)), static_cast<uint64_t>(statement.columnInt64(1)),
        static_cast<uint64_t>(statement.columnInt64(2)), static_cast<uint64_t>(statement.columnInt64(3)));
}

bool freeze(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId) {
    sqlite->checkOpened(component(), locationOf("freeze"));
    // Has no condition on start, so all chunks freeze together. Freezing a blob that is already
    // frozen still returns true, because SQLite counts the rows matched, not those whose value
    // differs; false means that the id has no rows.
    SQLiteStatement statement(*sqlite, "UPDATE ox_blob SET frozen = 1 WHERE identifier=?");
    statement.bindBlobId(1, blobId);
    statement.step();
    return sqlite->changes() != 0;
}

bool del(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId) {
    sqlite->checkOpened(component(), locationOf("del"));
    // Removes all chunks of the blob in one statement, frozen or not; false means there was none.
    SQLiteStatement statement(*sqlite, "DELETE FROM ox_blob WHERE identifier=?");
    statement.bindBlobId(1, blobId);
    statement.step();
    return sqlite->changes() != 0;
}

}  // namespace Oktra::SQLiteTableBlob
