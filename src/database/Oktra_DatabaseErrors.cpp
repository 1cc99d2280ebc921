/*
 * Builds the Error values of the database layer, each from a component, a domain, a number and a
 * message put together from the arguments. The builders only return the error: testing the
 * condition and throwing are left to the caller, except in checkFitsInInt64, which does both. A
 * number has meaning only beside its domain, since 0, 20 and others recur from one domain to the
 * next. Inside SQLiteBlobErrors, 20 and 31 are each shared by several errors, which then differ by
 * message alone.
 */
#include "Oktra_DatabaseErrors.h"

#include <limits>

#include "Oktra_Constants.h"

namespace Oktra {

namespace {
// Ends a message: "open" gives " [open].", with the leading space and the final period, so the
// text before it must carry neither.
std::string at(const std::string& location) {
    return " [" + location + "].";
}

// Said instead of the library's "attempt to write a readonly database", which names no cause and
// no remedy.
const std::string& interruptedWriteCause() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The text has no capital and no period because both users set it inside a longer
    // sentence.
    static const std::string text =
        "an interrupted write is left to roll back, which needs a writable open of the file and its folder";
    return text;
}
}  // namespace

namespace DatabaseErrors {
Error fileExists(const std::string& component, const std::string& location, const std::string& path) {
    return Error(component, Domains::DatabaseErrors, 0, "file " + path + " exists" + at(location));
}
Error noSuchFile(const std::string& component, const std::string& location, const std::string& path) {
    return Error(component, Domains::DatabaseErrors, 1, "no such file " + path + at(location));
}
Error missingBlob(const std::string& component, const std::string& blobId) {
    return Error(component, Domains::DatabaseErrors, 11, "Missing blob " + blobId + ".");
}
// Both versions are strings, so swapping them compiles and only the message would show it: the
// expected one comes first.
Error unexpectedVersion(const std::string& component, const std::string& location, const std::string& expected,
                        const std::string& found) {
    return Error(component, Domains::DatabaseErrors, 20,
                 "expected database version " + expected + ", got " + found + at(location));
}
// Compares nothing itself. A size of 120 with a limit of 100 reads "the document of 120 bytes
// exceeds the 100 bytes one row holds"; the refused size goes before the limit.
Error documentTooLarge(const std::string& component, const std::string& location, uint64_t size, uint64_t limit) {
    return Error(component, Domains::DatabaseErrors, 30,
                 "the document of " + std::to_string(size) + " bytes exceeds the " + std::to_string(limit) +
                     " bytes one row holds" + at(location));
}
}  // namespace DatabaseErrors

namespace SQLiteErrors {
// The message is followed by a period here, so it should come without one.
Error openFailed(const std::string& component, const std::string& path, const std::string& message) {
    return Error(component, Domains::SQLiteErrors, 0, "open " + path + " failed with error " + message + ".");
}
// Keeps the domain and number of openFailed, so code that tests the number sees a failed open;
// only the text gives the cause.
Error interruptedWrite(const std::string& component, const std::string& path) {
    return openFailed(component, path, interruptedWriteCause());
}
Error databaseClosed(const std::string& component, const std::string& location) {
    return Error(component, Domains::SQLiteErrors, 1, "The database in closed [" + location + "]");
}
Error alreadyOpened(const std::string& component) {
    return Error(component, Domains::SQLiteErrors, 2, "The database is already opened.");
}
Error unsupportedCodec(const std::string& component, const std::string& name) {
    return Error(component, Domains::SQLiteErrors, 10, "The codec " + name + " is not supported.");
}
Error transactionInProgress(const std::string& component, const std::string& location) {
    return Error(component, Domains::SQLiteErrors, 20,
                 "Start a transaction while a transaction is already in progress" + at(location));
}
Error commitWithoutTransaction(const std::string& component) {
    return Error(component, Domains::SQLiteErrors, 21, "Commit attempt when no transaction is open.");
}
Error mutationWithoutTransaction(const std::string& component, const std::string& location) {
    return Error(component, Domains::SQLiteErrors, 22, "attempt to mutate when no transaction is open" + at(location));
}
// The location stands inside the sentence as the name of the function that failed, not in brackets
// at the end.
Error functionFailed(const std::string& component, const std::string& location, const std::string& message) {
    return Error(component, Domains::SQLiteErrors, 30,
                 "SQLite function " + location + " failed with error " + message + ".");
}
// The same cause as interruptedWrite, but reported with the number 30 of a failed function instead
// of the 0 of a failed open.
Error interruptedWriteMet(const std::string& component, const std::string& location) {
    return functionFailed(component, location, interruptedWriteCause());
}
// Has its own number, 31 against the 30 of functionFailed, so a caller can tell a busy database
// from other failures without reading the message.
Error busy(const std::string& component, const std::string& location, const std::string& message) {
    return Error(component, Domains::SQLiteErrors, 31,
                 "Database is busy: command " + location + " failed with error " + message + ".");
}
// The reason is followed directly by the location and the period, so it is passed as a bare
// clause.
Error invalidPragma(const std::string& component, const std::string& location, const std::string& text,
                    const std::string& why) {
    return Error(component, Domains::SQLiteErrors, 32, "the pragma " + text + " is refused: " + why + at(location));
}
// Identifies the blob by row; receivedSizeMismatch reports a mismatch by blob id, in another
// domain and with another number.
Error blobSizeMismatchForRowId(const std::string& component, const std::string& location, int64_t rowId,
                               uint64_t expected, uint64_t found) {
    return Error(component, Domains::SQLiteErrors, 40,
                 "Blob size mismatch for rowId " + std::to_string(rowId) + " required " + std::to_string(expected) +
                     ", got " + std::to_string(found) + at(location));
}
}  // namespace SQLiteErrors

namespace SQLiteTableMetadataErrors {
Error missingMetadata(const std::string& component, const std::string& key) {
    return Error(component, Domains::SQLiteTableMetadataErrors, 0, "Metadata " + key + " is missing.");
}
}  // namespace SQLiteTableMetadataErrors

namespace SQLiteTableAttachmentErrors {
Error incompatibleSchema(const std::string& component, const std::string& location, const std::string& path) {
    return Error(component, Domains::SQLiteTableAttachmentErrors, 0,
                 "The SQL schema of " + path + " is not compatible with attachments" + at(location));
}
}  // namespace SQLiteTableAttachmentErrors

namespace SQLiteBlobErrors {
Error invalidBlobId(const std::string& component, const std::string& location) {
    return Error(component, Domains::SQLiteBlobErrors, 2, location + " attempt to use a invalid blod_id.");
}
Error receivedSizeMismatch(const std::string& component, const std::string& location, const std::string& blobId,
                           uint64_t requested, uint64_t received) {
    return Error(component, Domains::SQLiteBlobErrors, 10,
                 "Blob size mismatch for " + blobId + " required " + std::to_string(requested) + ", got " +
                     std::to_string(received) + at(location));
}
Error maximumLength(const std::string& component, const std::string& location, uint64_t maxLength, uint64_t required) {
    return Error(component, Domains::SQLiteBlobErrors, 11,
                 "sqlite MAX_LENGTH=" + std::to_string(maxLength) +
                     " is to small, a MAX_LENGTH >= " + std::to_string(required) + " is required [" + location + "]");
}
// Number 20 also serves notFrozen, over2GB and rowIdOver2GB, so a caller that tests it cannot tell
// a frozen blob from one that is too large.
Error frozen(const std::string& component, const std::string& location, const std::string& subject) {
    return Error(component, Domains::SQLiteBlobErrors, 20, "the blob " + subject + " is frozen" + at(location));
}
Error notFrozen(const std::string& component, const std::string& location, const std::string& blobId) {
    return Error(component, Domains::SQLiteBlobErrors, 20, "the blob " + blobId + " is not frozen" + at(location));
}
Error over2GB(const std::string& component, const std::string& location, const std::string& blobId) {
    return Error(component, Domains::SQLiteBlobErrors, 20,
                 "the blob " + blobId + " exceeded 2GB and require the BlobStream|BlobIO API" + at(location));
}
// The form of over2GB for a caller that has the row id and not the blob id.
Error rowIdOver2GB(const std::string& component, const std::string& location, int64_t rowId) {
    return Error(component, Domains::SQLiteBlobErrors, 20,
                 "the blob at rowid " + std::to_string(rowId) + " exceeded 2GB and require the BlobStream|BlobIO API" +
                     at(location));
}
// Shares number 31 with invalidSize: both report a range that does not fit the blob.
Error invalidOffset(const std::string& component, const std::string& location, uint64_t offset,
                    const std::string& subject) {
    return Error(component, Domains::SQLiteBlobErrors, 31,
                 "invalid offset " + std::to_string(offset) + " for blob " + subject + at(location));
}
// For a range that runs past the end: size 60 at offset 50 of a 100-byte blob ends at 110, over
// 100. The message gives size, offset and blob size separately, not their sum.
Error invalidSize(const std::string& component, const std::string& location, uint64_t size, uint64_t offset,
                  uint64_t blobSize, const std::string& subject) {
    return Error(component, Domains::SQLiteBlobErrors, 31,
                 "invalid size " + std::to_string(size) + " at offset " + std::to_string(offset) +
                     " (offset + size) > " + std::to_string(blobSize) + ")for blob " + subject + at(location));
}
// The kind names the type or limit exceeded and the subject what the value belongs to;
// checkFitsInInt64 passes "int64" and the name of the value.
Error greaterThan(const std::string& component, const std::string& location, uint64_t value, uint64_t limit,
                  const std::string& kind, const std::string& subject) {
    return Error(component, Domains::SQLiteBlobErrors, 40,
                 std::to_string(value) + " is greater than " + std::to_string(limit) + " for " + kind + " for " +
                     subject + at(location));
}

// SQLite integers are signed and 64 bits wide, so a larger unsigned value would not survive being
// stored as one. Call this before the conversion, because afterwards the excess can no longer be
// seen.
void checkFitsInInt64(const std::string& component, const std::string& location, const std::string& name,
                      uint64_t value) {
    // The limit is cast to unsigned so that both sides of the comparison have the same type. The
    // limit itself passes: 9223372036854775807 is accepted and 9223372036854775808 throws.
    constexpr uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (value > limit) throw greaterThan(component, location, value, limit, "int64", name);
}
}  // namespace SQLiteBlobErrors

}  // namespace Oktra
