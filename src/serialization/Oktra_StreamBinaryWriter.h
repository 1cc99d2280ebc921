#pragma once
// Writes the "StreamBinary" form into a byte sink, one `write` per scalar and per array element,
// so that a sink that fills up keeps the elements written before. The bytes equal the
// "StreamBinary" encoder's for the same calls.

#include <memory>

#include "Oktra_StreamSinkWriter.h"

namespace Oktra {

class StreamBinaryWriter final : public StreamSinkWriter<false> {
public:
    static std::shared_ptr<StreamBinaryWriter> make(std::shared_ptr<StreamRawWriting> sink);

    std::string codecName() const override;

private:
    explicit StreamBinaryWriter(std::shared_ptr<StreamRawWriting> sink) : StreamSinkWriter(std::move(sink)) {}
};

}  // namespace Oktra
