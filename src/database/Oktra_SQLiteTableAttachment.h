#pragma once
// The table ox_attachment of a key/value database file: one row per attachment and key, whose
// data is the document encoded with the file's codec. Stores and returns bytes; encoding, type
// checks and blob checks are the caller's.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_UUId.h"

namespace Oktra {

class SQLite;

struct AttachmentRowKey {
    UUId instanceId;
    UUId conceptRuntimeId;
};

namespace SQLiteTableAttachment {
void createTable(const std::shared_ptr<SQLite>& sqlite);
// True when ox_metadata, ox_blob and ox_attachment all exist.
bool hasTables(const std::shared_ptr<SQLite>& sqlite);
std::vector<AttachmentRowKey> keys(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment);
bool has(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment, const AttachmentRowKey& key);
std::optional<Blob> get(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment, const AttachmentRowKey& key);
// Replaces the row in one step. A document larger than one row holds is refused first.
bool set(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment, const AttachmentRowKey& key,
         const Blob& document);
bool del(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment, const AttachmentRowKey& key);
std::optional<int64_t> rowId(const std::shared_ptr<SQLite>& sqlite, const UUId& attachment,
                             const AttachmentRowKey& key);
}  // namespace SQLiteTableAttachment

}  // namespace Oktra
