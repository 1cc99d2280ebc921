#pragma once
// Reads the "StreamBinary" form from a caller's blob in place. A short read names the read that
// failed ("Oktra::StreamBinaryDecoder::readUInt16"; an array names its element's read), an array
// that does not fit is read up to the short element, and `setOffset` accepts only offsets below
// the blob's size.

#include <memory>

#include "Oktra_StreamBlobDecoder.h"

namespace Oktra {

class StreamBinaryDecoder final : public StreamBlobDecoder {
    struct Private {
        explicit Private() = default;
    };

public:
    // The decoder keeps a reference to `blob`: the caller keeps it alive and unchanged.
    static std::shared_ptr<StreamBinaryDecoder> make(const Blob& blob);
    static std::shared_ptr<StreamBinaryDecoder> make(Blob&&) = delete;

    // Through make() only: object and counts in one block.
    StreamBinaryDecoder(Private, const Blob& blob);
};

}  // namespace Oktra
