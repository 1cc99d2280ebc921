#pragma once
// The "StreamBinary" codec: little-endian fields, identifiers as their bytes, strings and blobs
// after a UInt64 length, arrays without a count. The default form of types, values, paths and
// opcode lists, and the form that runtime ids are digests of.

#include <memory>
#include <string>

#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

class StreamBinaryCodec final : public StreamCodecInstancing {
public:
    // The process-wide codec, created on first use, thread-safely, and kept until the process ends.
    static const std::shared_ptr<StreamCodecInstancing>& instance();

    std::string name() const final;
    std::shared_ptr<StreamEncoding> createEncoder() const final;
    std::shared_ptr<StreamDecoding> createDecoder(const Blob& blob) const final;
    std::shared_ptr<StreamSizing> createSizer() const final;
};

}  // namespace Oktra
