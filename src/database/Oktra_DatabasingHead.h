#pragma once
// What the driver of a key/value database (Databasing) and the driver of a commit database
// (CommitDatabasing) share: the connection, the metadata and definitions, the blob reads, and the
// blob writes but createBlob, whose signatures differ. Both SQLite drivers implement it once
// (SQLiteDriverHead).
//
// The rows of Databasing are listed here, once, in their fixed order; DatabasingOperation names
// them, and needsOpenTransaction reads their transaction column.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_Definitions.h"
#include "Oktra_UUId.h"

namespace Oktra {

class BlobInfo;
class BlobStatistics;
class CallLock;

using BlobIdSet = std::set<BlobId>;
using BlobInfos = std::vector<std::shared_ptr<const BlobInfo>>;

// X(name, python name, result, (parameters), (arguments), needs an open transaction)
// The commit database's driver shares every row before delBlob but createBlob (it names the id
// of a created blob itself).
#define OKTRA_DATABASING_CONNECTION_OPERATIONS(X)                                 \
    X(close, "close", void, (), (), false)                                        \
    X(isClosed, "is_closed", bool, (), (), false)                                 \
    X(beginTransaction, "begin_transaction", void, (int32_t mode), (mode), false) \
    X(commit, "commit", void, (), (), false)                                      \
    X(rollback, "rollback", void, (), (), false)                                  \
    X(inTransaction, "in_transaction", bool, (), (), false)                       \
    X(dataVersion, "data_version", int64_t, (), (), false)                        \
    X(path, "path", std::filesystem::path, (), (), false)                         \
    X(codecName, "codec_name", std::string, (), (), false)                        \
    X(uuid, "uuid", UUId, (), (), false)                                          \
    X(documentation, "documentation", std::string, (), (), false)

#define OKTRA_DATABASING_DEFINITIONS_OPERATION(X) \
    X(definitions, "definitions", std::shared_ptr<const Definitions>, (), (), false)

#define OKTRA_DATABASING_EXTEND_OPERATIONS(X)                                        \
    X(extendDefinitions, "extend_definitions", Definitions::ExtendInfo,              \
      (const std::shared_ptr<const Definitions>& definitions), (definitions), false) \
    X(definitionsHexDigest, "definitions_hexdigest", std::string, (), (), false)

// The operations of BlobGetting.
#define OKTRA_DATABASING_BLOB_GETTING_OPERATIONS(X)                                                    \
    X(blobStatistics, "blob_statistics", std::shared_ptr<const BlobStatistics>, (), (), false)         \
    X(blobIds, "blob_ids", BlobIdSet, (), (), false)                                                   \
    X(blobInfo, "blob_info", std::shared_ptr<const BlobInfo>, (const BlobId& blobId), (blobId), false) \
    X(blobInfos, "blob_infos", BlobInfos, (const BlobIdSet& blobIds), (blobIds), false)                \
    X(blob, "blob", std::optional<Blob>, (const BlobId& blobId), (blobId), false)                      \
    X(blobRead, "blob_read", void, (int64_t rowId, void* destination, uint64_t size), (rowId, destination, size), false)

#define OKTRA_DATABASING_CREATE_BLOB_OPERATION(X) \
    X(createBlob, "create_blob", BlobId, (const BlobLayout& layout, const Blob& blob), (layout, blob), true)

#define OKTRA_DATABASING_BLOB_OPERATIONS(X)                                                                          \
    X(blobStreamCreate, "blob_stream_create", UUId, (const BlobLayout& layout, uint64_t size), (layout, size), true) \
    X(blobStreamWrite, "blob_stream_write", void,                                                                    \
      (const UUId& streamId, const void* bytes, uint64_t size, uint64_t offset), (streamId, bytes, size, offset),    \
      true)                                                                                                          \
    X(blobStreamClose, "blob_stream_close", void, (const UUId& streamId, const BlobId& blobId), (streamId, blobId),  \
      true)                                                                                                          \
    X(blobStreamDelete, "blob_stream_delete", void, (const UUId& streamId), (streamId), false)                       \
    X(createZeroBlob, "create_zero_blob", bool, (const BlobId& blobId, const BlobLayout& layout, uint64_t size),     \
      (blobId, layout, size), true)                                                                                  \
    X(writeBlob, "write_blob", void, (const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset),      \
      (blobId, bytes, size, offset), true)                                                                           \
    X(freezeBlob, "freeze_blob", bool, (const BlobId& blobId), (blobId), true)                                       \
    X(readBlob, "read_blob", void, (const BlobId& blobId, void* destination, uint64_t size, uint64_t offset),        \
      (blobId, destination, size, offset), false)

#define OKTRA_DATABASING_DEL_BLOB_OPERATION(X) X(delBlob, "del_blob", bool, (const BlobId& blobId), (blobId), false)

#define OKTRA_DATABASING_DOCUMENT_OPERATIONS(X)                                                              \
    X(keys, "keys", std::shared_ptr<ValueSet>, (const AttachmentPtr& attachment), (attachment), false)       \
    X(has, "has", bool, (const AttachmentPtr& attachment, const ValueKeyPtr& key), (attachment, key), false) \
    X(get, "get", std::shared_ptr<ValueOptional>, (const AttachmentPtr& attachment, const ValueKeyPtr& key), \
      (attachment, key), false)                                                                              \
    X(set, "set", bool,                                                                                      \
      (const AttachmentPtr& attachment, const ValueKeyPtr& key, const std::shared_ptr<Value>& document),     \
      (attachment, key, document), true)                                                                     \
    X(del, "delete", bool, (const AttachmentPtr& attachment, const ValueKeyPtr& key), (attachment, key), true)

// The rows up to blobRead, then those after createBlob up to delBlob.
#define OKTRA_DATABASING_HEAD_OPERATIONS(X)   \
    OKTRA_DATABASING_CONNECTION_OPERATIONS(X) \
    OKTRA_DATABASING_DEFINITIONS_OPERATION(X) \
    OKTRA_DATABASING_EXTEND_OPERATIONS(X) OKTRA_DATABASING_BLOB_GETTING_OPERATIONS(X)

#define OKTRA_DATABASING_OPERATIONS(X)        \
    OKTRA_DATABASING_HEAD_OPERATIONS(X)       \
    OKTRA_DATABASING_CREATE_BLOB_OPERATION(X) \
    OKTRA_DATABASING_BLOB_OPERATIONS(X) OKTRA_DATABASING_DEL_BLOB_OPERATION(X) OKTRA_DATABASING_DOCUMENT_OPERATIONS(X)

#define OKTRA_DECLARE_PURE_OPERATION(name, pythonName, Result, parameters, arguments, tx) \
    virtual Result name parameters = 0;
#define OKTRA_DECLARE_OVERRIDE_OPERATION(name, pythonName, Result, parameters, arguments, tx) \
    Result name parameters override;
#define OKTRA_DECLARE_FORWARD_OPERATION(name, pythonName, Result, parameters, arguments, tx) \
    Result name parameters {                                                                 \
        return databasing_->name arguments;                                                  \
    }
#define OKTRA_DECLARE_FORWARD_OVERRIDE_OPERATION(name, pythonName, Result, parameters, arguments, tx) \
    Result name parameters override {                                                                 \
        return databasing_->name arguments;                                                           \
    }

class DatabasingHead {
public:
    virtual ~DatabasingHead() = default;

    OKTRA_DATABASING_HEAD_OPERATIONS(OKTRA_DECLARE_PURE_OPERATION)
    OKTRA_DATABASING_BLOB_OPERATIONS(OKTRA_DECLARE_PURE_OPERATION)

    // The lock of the connection the driver talks over (Oktra_CallLock.h); none for a file.
    virtual std::shared_ptr<CallLock> callLock() const { return nullptr; }

protected:
    DatabasingHead() = default;
    DatabasingHead(const DatabasingHead&) = delete;
    DatabasingHead& operator=(const DatabasingHead&) = delete;
};

#define OKTRA_DATABASING_OPERATION_ENUMERATOR(name, pythonName, Result, parameters, arguments, tx) name,
#define OKTRA_DATABASING_OPERATION_NAME(name, pythonName, Result, parameters, arguments, tx) #name,
#define OKTRA_DATABASING_OPERATION_TRANSACTION(name, pythonName, Result, parameters, arguments, tx) tx,

// Every operation of Databasing, in the list's order.
enum class DatabasingOperation : uint8_t { OKTRA_DATABASING_OPERATIONS(OKTRA_DATABASING_OPERATION_ENUMERATOR) };

// The operation's C++ name, as the locations of its errors give it.
constexpr std::string_view databasingOperationName(DatabasingOperation operation) {
    constexpr std::string_view names[] = {OKTRA_DATABASING_OPERATIONS(OKTRA_DATABASING_OPERATION_NAME)};
    return names[static_cast<size_t>(operation)];
}

// Whether a file's driver refuses the operation outside a transaction it was asked to begin: the
// mutations of documents and blobs (DatabaseSQLite). The commit database's file runs the same
// operations in autocommit mode.
constexpr bool needsOpenTransaction(DatabasingOperation operation) {
    constexpr bool needs[] = {OKTRA_DATABASING_OPERATIONS(OKTRA_DATABASING_OPERATION_TRANSACTION)};
    return needs[static_cast<size_t>(operation)];
}

#undef OKTRA_DATABASING_OPERATION_ENUMERATOR
#undef OKTRA_DATABASING_OPERATION_NAME
#undef OKTRA_DATABASING_OPERATION_TRANSACTION

}  // namespace Oktra
