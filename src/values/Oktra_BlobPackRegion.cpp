/*
 * Holds the description of one region and passes writes on to the shared blob at the region's
 * offset.
 */
#include "Oktra_BlobPackRegion.h"

#include "Oktra_BlobPackErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_ValueBlob.h"

namespace Oktra {

std::shared_ptr<BlobPackRegion> BlobPackRegion::make(std::string name, const BlobLayout& layout, uint64_t count,
                                                     uint64_t offset, uint64_t byteCount,
                                                     std::shared_ptr<ValueBlob> blob) {
    return std::make_shared<BlobPackRegion>(Private{}, std::move(name), layout, count, offset, byteCount,
                                            std::move(blob));
}

// The component count is the element count times the components: five elements of float-3 give 15.
BlobPackRegion::BlobPackRegion(Private, std::string name, const BlobLayout& layout, uint64_t count, uint64_t offset,
                               uint64_t byteCount, std::shared_ptr<ValueBlob> blob)
    : name_(std::move(name)),
      layout_(layout),
      count_(count),
      // Wraps only for entries the reader refuses (their byte count would not match).
      dataCount_(count * layout.components()),
      offset_(offset),
      byteCount_(byteCount),
      blob_(std::move(blob)) {}

// The exact size keeps the write between offset_ and offset_ + byteCount_, and a shorter input
// cannot leave old bytes behind. The method is const because the blob changes, not the record.
void BlobPackRegion::copy(const void* bytes, uint64_t size) const {
    if (size != byteCount_) throw BlobPackErrors::regionSizeMismatch(Components::BlobPack, name_, byteCount_, size);
    blob_->write(offset_, static_cast<const uint8_t*>(bytes), size);
}

}  // namespace Oktra
