#pragma once
// The "StreamBinary" codec: little-endian fields, identifiers as their bytes, strings and blobs
// after a UInt64 length, arrays without a count. The default form of types, values, paths and
// opcode lists, and the form that runtime ids are digests of.

#include <memory>

#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

class StreamBinaryCodec {
public:
    StreamBinaryCodec() = delete;

    // The process-wide codec, created on first use, thread-safely, and kept until the process ends.
    static const std::shared_ptr<StreamCodecInstancing>& instance();
};

}  // namespace Oktra
