#pragma once
// The one implementation of the codecs, which differ only in their name and in the classes of the
// encoders, decoders and sizers they make. Included by the codecs' own files alone: the callers
// know a codec by its `<Codec>::instance` and use it through StreamCodecInstancing.

#include <memory>
#include <string>
#include <utility>

#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

template <class Encoder, class Decoder, class Sizer>
class StreamCodecOf final : public StreamCodecInstancing {
public:
    // The process-wide codec of these classes, named `name` when first asked for; created then,
    // thread-safely, and kept until the process ends.
    static const std::shared_ptr<StreamCodecInstancing>& instance(const std::string& name) {
        // Never destroyed: encoders may still be made while other statics are torn down.
        static const auto* codec = new std::shared_ptr<StreamCodecInstancing>(std::make_shared<StreamCodecOf>(name));
        return *codec;
    }

    explicit StreamCodecOf(std::string name) : name_(std::move(name)) {}

    std::string name() const override { return name_; }
    std::shared_ptr<StreamEncoding> createEncoder() const override { return Encoder::make(); }
    std::shared_ptr<StreamDecoding> createDecoder(const Blob& blob) const override { return Decoder::make(blob); }
    std::shared_ptr<StreamSizing> createSizer() const override { return Sizer::make(); }

private:
    const std::string name_;
};

}  // namespace Oktra
