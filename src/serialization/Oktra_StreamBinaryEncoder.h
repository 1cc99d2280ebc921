#pragma once
// Builds the "StreamBinary" form in a blob it owns: little-endian numbers, identifiers as their
// bytes, strings and blobs after a UInt64 length, arrays without a count. A write after the end
// names its own operation, an array its element's ("Oktra::StreamBinaryEncoder::writeDouble"),
// and an array of no elements writes nothing and never fails.

#include <memory>

#include "Oktra_StreamBlobEncoder.h"

namespace Oktra {

class StreamBinaryEncoder final : public StreamBlobEncoder {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<StreamBinaryEncoder> make();

    // Through make() only: object and counts in one block.
    explicit StreamBinaryEncoder(Private);
};

}  // namespace Oktra
