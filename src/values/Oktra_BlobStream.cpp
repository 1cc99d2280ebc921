/*
 * Tracks an upload piece by piece while hashing it, so that close() can confirm the announced size
 * and blobId() can give the id without the bytes being kept.
 */
#include "Oktra_BlobStream.h"

#include "Oktra_BlobStreamErrors.h"
#include "Oktra_Constants.h"

namespace Oktra {

std::shared_ptr<BlobStream> BlobStream::make(const UUId& streamId, const BlobLayout& layout, uint64_t size) {
    return std::make_shared<BlobStream>(Private{}, streamId, layout, size);
}

BlobStream::BlobStream(Private, const UUId& streamId, const BlobLayout& layout, uint64_t size)
    : streamId_(streamId), layout_(layout), size_(size), remaining_(size) {
    // The layout must enter the digest before any data, since the hash depends on order.
    BlobId::digestLayout(sha1_, layout_);
}

void BlobStream::append(const void* bytes, uint64_t count) {
    if (closed_) throw BlobStreamErrors::closed(Components::BlobStream);
    // Tested before anything changes, which keeps offset_ + remaining_ equal to size_.
    if (count > remaining_) throw BlobStreamErrors::tooManyBytes(Components::BlobStream, count, remaining_, size_);
    if (count != 0) sha1_.update(bytes, count);
    offset_ += count;
    remaining_ -= count;
}

void BlobStream::close() {
    // An abandoned stream is refused even when no byte is missing.
    if (abandoned_) throw BlobStreamErrors::closed(Components::BlobStream);
    if (remaining_ != 0) throw BlobStreamErrors::missingBytes(Components::BlobStream, remaining_, size_);
    closed_ = true;
}

BlobId BlobStream::blobId() const {
    if (!closed_) throw BlobStreamErrors::notClosed(Components::BlobStream);
    // The digest is taken aside from the state, which stays as it is.
    return BlobId(sha1_.digest());
}

}  // namespace Oktra
