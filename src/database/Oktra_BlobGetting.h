// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// Reads the blobs of a store: a database or a commit database, local or remote.

#include <cstdint>
#include <memory>
#include <optional>

#include "Oktra_DatabasingHead.h"

namespace Oktra {

class BlobGetting {
public:
    virtual ~BlobGetting() = default;

    // blobInfo answers null when the store holds no complete, frozen blob of that id; blobRead
    // reads the whole row `rowId` (as BlobInfo reports it), `size` bytes.
    virtual std::shared_ptr<const BlobStatistics> blobStatistics() = 0;
    virtual BlobIdSet blobIds() = 0;
    virtual std::shared_ptr<const BlobInfo> blobInfo(const BlobId& blobId) = 0;
    virtual BlobInfos blobInfos(const BlobIdSet& blobIds) = 0;
    virtual std::optional<Blob> blob(const BlobId& blobId) = 0;
    virtual void blobRead(int64_t rowId, void* destination, uint64_t size) = 0;

    // The lock of the connection the store talks over (Oktra_CallLock.h); none for a file.
    virtual std::shared_ptr<CallLock> callLock() const { return nullptr; }

protected:
    BlobGetting() = default;
    BlobGetting(const BlobGetting&) = default;
    BlobGetting& operator=(const BlobGetting&) = default;
};

}  // namespace Oktra
