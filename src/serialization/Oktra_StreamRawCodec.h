#pragma once
// The "StreamRaw" codec: values as they lie in memory, arrays moved as one block. On the
// little-endian hosts we support its bytes are the "StreamBinary" bytes; only its checks differ.

#include <memory>
#include <string>

#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

class StreamRawCodec final : public StreamCodecInstancing {
public:
    // The process-wide codec, created on first use, thread-safely, and kept until the process ends.
    static const std::shared_ptr<StreamCodecInstancing>& instance();

    std::string name() const final;
    std::shared_ptr<StreamEncoding> createEncoder() const final;
    std::shared_ptr<StreamDecoding> createDecoder(const Blob& blob) const final;
    std::shared_ptr<StreamSizing> createSizer() const final;
};

}  // namespace Oktra
