#pragma once
// A blob held pinned (Oktra_ValueBlob.h) by a reader that keeps a pointer into its bytes across
// calls: the bytes stay where the reader reads them, writes through arrays show there, and a
// copy of the blob made meanwhile takes bytes of its own.

#include <memory>
#include <utility>

#include "Oktra_ValueBlob.h"

namespace Oktra::Python {

class PinnedBlob {
public:
    // std::bad_alloc when the bytes, shared with a copy, cannot be made the blob's own.
    explicit PinnedBlob(std::shared_ptr<ValueBlob> blob) : blob_(std::move(blob)) { blob_->pin(); }
    PinnedBlob(PinnedBlob&& other) noexcept = default;
    PinnedBlob(const PinnedBlob&) = delete;
    PinnedBlob& operator=(const PinnedBlob&) = delete;
    PinnedBlob& operator=(PinnedBlob&&) = delete;
    ~PinnedBlob() {
        if (blob_) blob_->unpin();
    }

    const std::shared_ptr<ValueBlob>& get() const { return blob_; }

private:
    std::shared_ptr<ValueBlob> blob_;
};

}  // namespace Oktra::Python
