#pragma once
// Reads the "StreamRaw" form (values as they lie in memory; on the little-endian hosts we support,
// the "StreamBinary" bytes) from a caller's blob in place. Every short read fails in one bounds
// check, "Oktra::StreamRawDecoder::_checkEOS"; an array that does not fit is refused whole; and
// `setOffset` takes any offset (reads beyond the blob then fail).

#include <memory>

#include "Oktra_StreamBlobDecoder.h"

namespace Oktra {

class StreamRawDecoder final : public StreamBlobDecoder {
public:
    // The decoder keeps a reference to `blob`: the caller keeps it alive and unchanged.
    static std::shared_ptr<StreamRawDecoder> make(const Blob& blob);
    static std::shared_ptr<StreamRawDecoder> make(Blob&&) = delete;

private:
    explicit StreamRawDecoder(const Blob& blob);
};

}  // namespace Oktra
