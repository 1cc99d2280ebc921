#pragma once
// The table ox_blob of every database file. A blob is kept in rows of at most rowLimit() bytes
// (one row, or consecutive chunk rows for a larger one); content moves through incremental
// blob handles. The table begins no transaction of its own, but each multi-step write (insert
// of zero-filled rows and the writes that fill them, renaming a stream) is one savepoint: a
// failure or a kill leaves no half-written blob and never undoes the caller's earlier writes.
//
// A reservation (createZero, streamCreate) writes all its zero-filled rows at once, so it is
// refused before the first of them when they would not fit where the file lives: the room is
// SQLite::growthRoom (the maximum page count, the free space, the file-size limit).

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_UUId.h"

namespace Oktra {

class BlobData;
class BlobInfo;
class BlobStatistics;
class SQLite;

namespace SQLiteTableBlob {
// The largest row of the blob table, as the messages name it.
constexpr uint64_t rowLimitCeiling = 2000000000;

void createTable(const std::shared_ptr<SQLite>& sqlite);
bool create(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId, const BlobLayout& layout, const Blob& blob);
std::set<BlobId> createBlobs(const std::shared_ptr<SQLite>& sqlite,
                             const std::vector<std::shared_ptr<const BlobData>>& blobs);
bool createZero(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId, const BlobLayout& layout, uint64_t size);
void write(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId, const void* bytes, uint64_t size,
           uint64_t offset);
bool freeze(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId);
UUId streamCreate(const std::shared_ptr<SQLite>& sqlite, const BlobLayout& layout, uint64_t size);
void streamWrite(const std::shared_ptr<SQLite>& sqlite, const UUId& streamId, const void* bytes, uint64_t size,
                 uint64_t offset);
// What streamWrite answers for a stream that is not there, without a look at any table: for a
// caller to whom another writer's stream is none. The size and offset checks, nothing for no
// byte, else the invalid-offset refusal (an offset beyond the database's size is not told apart).
void absentStreamWrite(const UUId& streamId, uint64_t size, uint64_t offset);
void streamClose(const std::shared_ptr<SQLite>& sqlite, const UUId& streamId, const BlobId& blobId);
void streamDelete(const std::shared_ptr<SQLite>& sqlite, const UUId& streamId);
// In one step: the rows of the given streams, and of the given blobs while they are unfinished
// reservations (one frozen meanwhile stays). What a writer that has gone left behind.
void dropUnfinished(const std::shared_ptr<SQLite>& sqlite, const std::vector<UUId>& streamIds,
                    const std::set<BlobId>& reservations);
std::optional<Blob> get(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId);
void read(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId, void* destination, uint64_t size,
          uint64_t offset);
void blobRead(const std::shared_ptr<SQLite>& sqlite, int64_t rowId, void* destination, uint64_t size);
std::vector<std::shared_ptr<const BlobData>> datas(const std::shared_ptr<SQLite>& sqlite,
                                                   const std::set<BlobId>& blobIds);
std::shared_ptr<const BlobInfo> info(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId);
std::vector<std::shared_ptr<const BlobInfo>> infos(const std::shared_ptr<SQLite>& sqlite,
                                                   const std::set<BlobId>& blobIds);
std::set<BlobId> ids(const std::shared_ptr<SQLite>& sqlite);
std::shared_ptr<const BlobStatistics> statistics(const std::shared_ptr<SQLite>& sqlite);
bool del(const std::shared_ptr<SQLite>& sqlite, const BlobId& blobId);

// SQLiteBlobErrors 2 for the all-zero id.
void checkBlobIdIsValid(const std::string& component, const std::string& location, const BlobId& blobId);
}  // namespace SQLiteTableBlob

}  // namespace Oktra
