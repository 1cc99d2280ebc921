#pragma once
// The components of a blob, or of one region of a blob pack, read and written one by one in
// place: the runtime side of the Python BlobArray and BlobPackRegion sequences. Component i is
// the i-th number of the element type (uint16 for "half") at offset + i × component size,
// little-endian. Every write drops the blob's cached hash; the blob's length never changes.
//
// Shares the blob with its view or pack; nothing is copied. Not synchronised: writers and
// readers of one blob are the caller's to order.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_BlobEncoderLayout.h"

namespace Oktra {

class BlobLayout;
class BlobPackRegion;
class BlobView;
class Value;
class ValueBlob;

class BlobArray {
    struct Private {
        explicit Private() = default;
    };

public:
    // Over a new zero-filled blob of `count` elements (BlobView::make).
    static std::shared_ptr<BlobArray> make(const BlobLayout& layout, uint64_t count);
    // Over a view's whole blob.
    static std::shared_ptr<BlobArray> make(std::shared_ptr<BlobView> view);
    // Over a region of a pack. BlobLayoutErrors 3 for a layout without components or of an
    // unknown data type; ContainerErrors -2 when the region does not lie in the blob.
    static std::shared_ptr<BlobArray> make(const BlobPackRegion& region);

    // The number of components.
    uint64_t dataCount() const { return dataCount_; }
    // A new scalar of the element type. ContainerErrors -2 at or past dataCount().
    std::shared_ptr<Value> at(uint64_t dataIndex) const;
    // Stores the number of a value of exactly the element type: ContainerErrors 0 for null,
    // TypeErrors 110 for another type, then ContainerErrors -2 for the index; nothing written
    // on failure.
    void set(uint64_t dataIndex, const std::shared_ptr<Value>& value);

    const std::shared_ptr<const BlobEncoderLayout>& encoderLayout() const { return encoderLayout_; }
    const BlobLayout& layout() const { return encoderLayout_->layout(); }
    const std::shared_ptr<ValueBlob>& blob() const { return blob_; }
    // The view the array was made over; null for a region.
    const std::shared_ptr<BlobView>& view() const { return view_; }
    uint64_t offset() const { return offset_; }

    // Through make() only.
    BlobArray(Private, const std::string& component, std::shared_ptr<const BlobEncoderLayout> encoderLayout,
              std::shared_ptr<ValueBlob> blob, std::shared_ptr<BlobView> view, uint64_t offset, uint64_t dataCount);

private:
    const std::string& component_;  // one of the process-wide component names
    const std::shared_ptr<const BlobEncoderLayout> encoderLayout_;
    const std::shared_ptr<ValueBlob> blob_;
    const std::shared_ptr<BlobView> view_;
    const uint64_t offset_;
    const uint64_t dataCount_;
};

}  // namespace Oktra
