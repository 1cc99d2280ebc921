#pragma once
// One codec: its name and the factory of its encoders, decoders and sizers. Each codec has one
// process-wide instance (`<Codec>::instance`, found by name through `Codec`), created once and
// stateless, so any thread may use it; what it creates belongs to one thread at a time.

#include <memory>
#include <string>

#include "Oktra_Blob.h"

namespace Oktra {

class StreamDecoding;
class StreamEncoding;
class StreamSizing;

class StreamCodecInstancing {
public:
    virtual ~StreamCodecInstancing() = default;
    virtual std::string name() const = 0;
    virtual std::shared_ptr<StreamEncoding> createEncoder() const = 0;
    // The decoder reads `blob` in place; the caller keeps it alive and unchanged meanwhile.
    virtual std::shared_ptr<StreamDecoding> createDecoder(const Blob& blob) const = 0;
    // A temporary would die before the decoder that reads it.
    std::shared_ptr<StreamDecoding> createDecoder(Blob&&) const = delete;
    virtual std::shared_ptr<StreamSizing> createSizer() const = 0;
};

}  // namespace Oktra
