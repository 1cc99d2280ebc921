#pragma once
// Writes the "StreamRaw" form into a byte sink, an array as one `write` of all its bytes, so that
// a sink that fills up takes all of it or none. The bytes equal the "StreamRaw" encoder's.

#include <memory>

#include "Oktra_StreamSinkWriter.h"

namespace Oktra {

class StreamRawWriter final : public StreamSinkWriter<true> {
public:
    static std::shared_ptr<StreamRawWriter> make(std::shared_ptr<StreamRawWriting> sink);

    std::string codecName() const override;

private:
    explicit StreamRawWriter(std::shared_ptr<StreamRawWriting> sink) : StreamSinkWriter(std::move(sink)) {}
};

}  // namespace Oktra
