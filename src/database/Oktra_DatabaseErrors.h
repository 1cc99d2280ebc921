#pragma once
// The builders of the errors of the SQLite database layer: "DatabaseErrors", "SQLiteErrors",
// "SQLiteTableMetadataErrors", "SQLiteBlobErrors" and "SQLiteTableAttachmentErrors". Each takes
// the component of its caller first.

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

namespace DatabaseErrors {
// 0 "file <path> exists [<location>]."
Error fileExists(const std::string& component, const std::string& location, const std::string& path);
// 1 "no such file <path> [<location>]."
Error noSuchFile(const std::string& component, const std::string& location, const std::string& path);
// 11 "Missing blob <blobId>."
Error missingBlob(const std::string& component, const std::string& blobId);
// 20 "expected database version <expected>, got <found> [<location>]."
Error unexpectedVersion(const std::string& component, const std::string& location, const std::string& expected,
                        const std::string& found);
// 30 "the document of <n> bytes exceeds the <limit> bytes one row holds [<location>]."
Error documentTooLarge(const std::string& component, const std::string& location, uint64_t size, uint64_t limit);
}  // namespace DatabaseErrors

namespace SQLiteErrors {
// 0 "open <path> failed with error <message>."
Error openFailed(const std::string& component, const std::string& path, const std::string& message);
// 0 with the cause for <message>: the file holds an interrupted write (a journal its killed writer
// left beside it) that this open may not roll back (a read-only open, file or folder).
Error interruptedWrite(const std::string& component, const std::string& path);
Error databaseClosed(const std::string& component, const std::string& location);
Error alreadyOpened(const std::string& component);
Error unsupportedCodec(const std::string& component, const std::string& name);
Error transactionInProgress(const std::string& component, const std::string& location);
Error commitWithoutTransaction(const std::string& component);
Error mutationWithoutTransaction(const std::string& component, const std::string& location);
// 30 "SQLite function <location> failed with error <message>."
Error functionFailed(const std::string& component, const std::string& location, const std::string& message);
// 30 with the same cause for <message>: a read-only connection met a write interrupted meanwhile.
Error interruptedWriteMet(const std::string& component, const std::string& location);
// 31 "Database is busy: command <location> failed with error <message>."
Error busy(const std::string& component, const std::string& location, const std::string& message);
// 32 "the pragma <text> is refused: <why> [<location>]."
Error invalidPragma(const std::string& component, const std::string& location, const std::string& text,
                    const std::string& why);
// 40 "Blob size mismatch for rowId <rowid> required <expected>, got <found> [<location>]."
Error blobSizeMismatchForRowId(const std::string& component, const std::string& location, int64_t rowId,
                               uint64_t expected, uint64_t found);
}  // namespace SQLiteErrors

namespace SQLiteTableMetadataErrors {
Error missingMetadata(const std::string& component, const std::string& key);
}  // namespace SQLiteTableMetadataErrors

namespace SQLiteTableAttachmentErrors {
Error incompatibleSchema(const std::string& component, const std::string& location, const std::string& path);
}  // namespace SQLiteTableAttachmentErrors

namespace SQLiteBlobErrors {
// 2 "<location> attempt to use a invalid blod_id."
Error invalidBlobId(const std::string& component, const std::string& location);
// 10 "Blob size mismatch for <blob id> required <requested>, got <received> [<location>]."
Error receivedSizeMismatch(const std::string& component, const std::string& location, const std::string& blobId,
                           uint64_t requested, uint64_t received);
// 11 "sqlite MAX_LENGTH=<n> is to small, a MAX_LENGTH >= <required> is required [<location>]"
Error maximumLength(const std::string& component, const std::string& location, uint64_t maxLength, uint64_t required);
// 20
Error frozen(const std::string& component, const std::string& location, const std::string& subject);
Error notFrozen(const std::string& component, const std::string& location, const std::string& blobId);
Error over2GB(const std::string& component, const std::string& location, const std::string& blobId);
Error rowIdOver2GB(const std::string& component, const std::string& location, int64_t rowId);
// 31
Error invalidOffset(const std::string& component, const std::string& location, uint64_t offset,
                    const std::string& subject);
Error invalidSize(const std::string& component, const std::string& location, uint64_t size, uint64_t offset,
                  uint64_t blobSize, const std::string& subject);
// 40 "<value> is greater than <limit> for <kind> for <subject> [<location>]."
Error greaterThan(const std::string& component, const std::string& location, uint64_t value, uint64_t limit,
                  const std::string& kind, const std::string& subject);

// Fails with greaterThan (kind "int64") when `value` is 2^63 or more.
void checkFitsInInt64(const std::string& component, const std::string& location, const std::string& name,
                      uint64_t value);
}  // namespace SQLiteBlobErrors

}  // namespace Oktra
