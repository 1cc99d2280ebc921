#include "Oktra_StreamReaderBlob.h"

#include "Oktra_BlobBytes.h"
#include "Oktra_Constants.h"
#include "Oktra_StreamErrors.h"

namespace Oktra {

namespace {

const std::string& readLocation() {
    static const std::string location = "Oktra::StreamReaderBlob::read";
    return location;
}

}  // namespace

std::shared_ptr<StreamReaderBlob> StreamReaderBlob::make(const Blob& blob) {
    return std::shared_ptr<StreamReaderBlob>(new StreamReaderBlob(blob));
}

void StreamReaderBlob::read(void* bytes, uint64_t count) {
    // The offset never passes the size, but the blob is the caller's: test both ways round.
    if (offset_ > blob_.size() || count > blob_.size() - offset_) {
        throw StreamErrors::prematureEnd(Components::StreamReaderBlob, readLocation());
    }
    copyBytesAt(blob_, bytes, count, offset_);
    offset_ += count;
}

}  // namespace Oktra
