#pragma once
// The "StreamRaw" codec: values as they lie in memory, arrays moved as one block. On the
// little-endian hosts we support its bytes are the "StreamBinary" bytes; only its checks differ.

#include <memory>

#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

class StreamRawCodec {
public:
    StreamRawCodec() = delete;

    // The process-wide codec, created on first use, thread-safely, and kept until the process ends.
    static const std::shared_ptr<StreamCodecInstancing>& instance();
};

}  // namespace Oktra
