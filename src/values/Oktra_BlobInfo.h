#pragma once
// What a store knows of one stored blob without reading it: its id, layout and byte count,
// whether it is kept in several chunk rows, and the store's row id. Immutable once made.

#include <cstdint>
#include <memory>

#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"

namespace Oktra {

class BlobInfo {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const BlobInfo> make(const BlobId& blobId, const BlobLayout& blobLayout, uint64_t size,
                                                bool chunked, int64_t rowId) {
        return std::make_shared<const BlobInfo>(Private{}, blobId, blobLayout, size, chunked, rowId);
    }

    const BlobId& blobId() const { return blobId_; }
    const BlobLayout& blobLayout() const { return blobLayout_; }
    uint64_t size() const { return size_; }
    bool chunked() const { return chunked_; }
    int64_t rowId() const { return rowId_; }

    // Through make() only.
    BlobInfo(Private, const BlobId& blobId, const BlobLayout& blobLayout, uint64_t size, bool chunked, int64_t rowId)
        : blobId_(blobId), blobLayout_(blobLayout), size_(size), chunked_(chunked), rowId_(rowId) {}

private:
    const BlobId blobId_;
    const BlobLayout blobLayout_;
    const uint64_t size_;
    const bool chunked_;
    const int64_t rowId_;
};

}  // namespace Oktra
