#pragma once
// Reads the blobs of a store: a database or a commit database, local or remote.

#include <cstdint>
#include <memory>
#include <optional>

#include "Oktra_Databasing.h"

namespace Oktra {

class BlobGetting {
public:
    virtual ~BlobGetting() = default;

    // blobInfo answers null when the store holds no complete, frozen blob of that id; blobRead
    // reads the whole row `rowId` (as BlobInfo reports it), `size` bytes.
    OKTRA_DATABASING_BLOB_GETTING_OPERATIONS(OKTRA_DECLARE_PURE_OPERATION)

    // The lock of the connection the store talks over (Oktra_CallLock.h); none for a file.
    virtual std::shared_ptr<CallLock> callLock() const { return nullptr; }

protected:
    BlobGetting() = default;
    BlobGetting(const BlobGetting&) = default;
    BlobGetting& operator=(const BlobGetting&) = default;
};

}  // namespace Oktra
