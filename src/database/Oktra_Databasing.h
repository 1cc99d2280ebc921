#pragma once
// The driver of a key/value database of attachment documents and blobs: over one SQLite file
// (DatabaseSQLite) or over a connection to a server. The operations are listed once, in their
// fixed order, in OKTRA_DATABASING_OPERATIONS; the interface, the facade's forwarders and the
// remote packets expand from it. The commit database's driver repeats the first 29 rows.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_Definitions.h"
#include "Oktra_UUId.h"

namespace Oktra {

class Attachment;
class BlobInfo;
class CallLock;
class BlobStatistics;
class Value;
class ValueKey;
class ValueOptional;
class ValueSet;

using BlobIdSet = std::set<BlobId>;
using BlobInfos = std::vector<std::shared_ptr<const BlobInfo>>;
using AttachmentPtr = std::shared_ptr<const Attachment>;
using ValueKeyPtr = std::shared_ptr<ValueKey>;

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

// Transaction modes of beginTransaction.
enum class TransactionMode : int32_t { Deferred = 0, Immediate = 1, Exclusive = 2 };

class Databasing {
public:
    virtual ~Databasing() = default;

    OKTRA_DATABASING_OPERATIONS(OKTRA_DECLARE_PURE_OPERATION)

    // The lock of the connection the driver talks over (Oktra_CallLock.h); none for a file.
    virtual std::shared_ptr<CallLock> callLock() const { return nullptr; }

protected:
    Databasing() = default;
    Databasing(const Databasing&) = delete;
    Databasing& operator=(const Databasing&) = delete;
};

}  // namespace Oktra
