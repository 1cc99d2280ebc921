#pragma once
// The "StreamTokenBinary" codec: "StreamBinary" with a token naming the kind in front of every
// field and a count in front of every array, so that a misread fails at once. The default form of
// definitions.

#include <memory>

#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

class StreamTokenBinaryCodec {
public:
    StreamTokenBinaryCodec() = delete;

    // The process-wide codec, created on first use, thread-safely, and kept until the process ends.
    static const std::shared_ptr<StreamCodecInstancing>& instance();
};

}  // namespace Oktra
