#pragma once
// One blob with its id and layout, as carried between two stores. The bytes are taken over by
// move and never change afterwards.

#include <cstdint>
#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"

namespace Oktra {

class BlobData {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const BlobData> make(const BlobId& blobId, const BlobLayout& blobLayout, Blob blob) {
        return std::make_shared<const BlobData>(Private{}, blobId, blobLayout, std::move(blob));
    }

    const BlobId& blobId() const { return blobId_; }
    const BlobLayout& blobLayout() const { return blobLayout_; }
    const Blob& blob() const { return blob_; }
    uint64_t size() const { return blob_.size(); }

    // Through make() only.
    BlobData(Private, const BlobId& blobId, const BlobLayout& blobLayout, Blob blob)
        : blobId_(blobId), blobLayout_(blobLayout), blob_(std::move(blob)) {}

private:
    const BlobId blobId_;
    const BlobLayout blobLayout_;
    const Blob blob_;
};

}  // namespace Oktra
