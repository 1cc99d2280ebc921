// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// What the drivers of the two stores share: the key/value database's (Databasing) and the
// commit database's (CommitDatabasing), over one SQLite file or over a connection to a server.
// Their operations are described once, in their fixed order, in codegen/operations.py, with
// what their Python methods, forwarders and remote packets need.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Oktra_AttachmentGetting.h"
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

// Transaction modes of beginTransaction.
enum class TransactionMode : int32_t { Deferred = 0, Immediate = 1, Exclusive = 2 };

// Every operation of Databasing, in its order.
enum class DatabasingOperation : uint8_t {
    close,
    isClosed,
    beginTransaction,
    commit,
    rollback,
    inTransaction,
    dataVersion,
    path,
    codecName,
    uuid,
    documentation,
    definitions,
    extendDefinitions,
    definitionsHexDigest,
    blobStatistics,
    blobIds,
    blobInfo,
    blobInfos,
    blob,
    blobRead,
    createBlob,
    blobStreamCreate,
    blobStreamWrite,
    blobStreamClose,
    blobStreamDelete,
    createZeroBlob,
    writeBlob,
    freezeBlob,
    readBlob,
    delBlob,
    keys,
    has,
    get,
    set,
    del,
};

// The operation's C++ name, as the locations of its errors give it.
constexpr std::string_view databasingOperationName(DatabasingOperation operation) {
    constexpr std::string_view names[] = {
        "close",
        "isClosed",
        "beginTransaction",
        "commit",
        "rollback",
        "inTransaction",
        "dataVersion",
        "path",
        "codecName",
        "uuid",
        "documentation",
        "definitions",
        "extendDefinitions",
        "definitionsHexDigest",
        "blobStatistics",
        "blobIds",
        "blobInfo",
        "blobInfos",
        "blob",
        "blobRead",
        "createBlob",
        "blobStreamCreate",
        "blobStreamWrite",
        "blobStreamClose",
        "blobStreamDelete",
        "createZeroBlob",
        "writeBlob",
        "freezeBlob",
        "readBlob",
        "delBlob",
        "keys",
        "has",
        "get",
        "set",
        "del",
    };
    return names[static_cast<size_t>(operation)];
}

// Whether the key/value database's driver requires an open transaction for the operation; the
// commit database's driver requires none.
constexpr bool needsOpenTransaction(DatabasingOperation operation) {
    switch (operation) {
        case DatabasingOperation::createBlob:
        case DatabasingOperation::blobStreamCreate:
        case DatabasingOperation::blobStreamWrite:
        case DatabasingOperation::blobStreamClose:
        case DatabasingOperation::createZeroBlob:
        case DatabasingOperation::writeBlob:
        case DatabasingOperation::freezeBlob:
        case DatabasingOperation::set:
        case DatabasingOperation::del:
            return true;
        default:
            return false;
    }
}

class DatabasingHead {
public:
    virtual ~DatabasingHead() = default;

    virtual void close() = 0;
    virtual bool isClosed() = 0;
    virtual void beginTransaction(int32_t mode) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() = 0;
    virtual int64_t dataVersion() = 0;
    virtual std::filesystem::path path() = 0;
    virtual std::string codecName() = 0;
    virtual UUId uuid() = 0;
    virtual std::string documentation() = 0;
    virtual std::shared_ptr<const Definitions> definitions() = 0;
    virtual Definitions::ExtendInfo extendDefinitions(const std::shared_ptr<const Definitions>& definitions) = 0;
    virtual std::string definitionsHexDigest() = 0;
    virtual std::shared_ptr<const BlobStatistics> blobStatistics() = 0;
    virtual BlobIdSet blobIds() = 0;
    virtual std::shared_ptr<const BlobInfo> blobInfo(const BlobId& blobId) = 0;
    virtual BlobInfos blobInfos(const BlobIdSet& blobIds) = 0;
    virtual std::optional<Blob> blob(const BlobId& blobId) = 0;
    virtual void blobRead(int64_t rowId, void* destination, uint64_t size) = 0;
    virtual UUId blobStreamCreate(const BlobLayout& layout, uint64_t size) = 0;
    virtual void blobStreamWrite(const UUId& streamId, const void* bytes, uint64_t size, uint64_t offset) = 0;
    virtual void blobStreamClose(const UUId& streamId, const BlobId& blobId) = 0;
    virtual void blobStreamDelete(const UUId& streamId) = 0;
    virtual bool createZeroBlob(const BlobId& blobId, const BlobLayout& layout, uint64_t size) = 0;
    virtual void writeBlob(const BlobId& blobId, const void* bytes, uint64_t size, uint64_t offset) = 0;
    virtual bool freezeBlob(const BlobId& blobId) = 0;
    virtual void readBlob(const BlobId& blobId, void* destination, uint64_t size, uint64_t offset) = 0;

    // The lock of the connection the driver talks over (Oktra_CallLock.h); none for a file.
    virtual std::shared_ptr<CallLock> callLock() const { return nullptr; }

protected:
    DatabasingHead() = default;
    DatabasingHead(const DatabasingHead&) = delete;
    DatabasingHead& operator=(const DatabasingHead&) = delete;
};

}  // namespace Oktra
