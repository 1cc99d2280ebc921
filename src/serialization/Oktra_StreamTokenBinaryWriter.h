#pragma once
// Writes the "StreamTokenBinary" form into a byte sink through a "StreamBinaryWriter": the same
// bytes as the "StreamTokenBinary" encoder for the same calls. Failures are the sink's.

#include <memory>

#include "Oktra_StreamBinaryWriter.h"
#include "Oktra_StreamTokenFields.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

class StreamTokenBinaryWriter final : public StreamTokenWriterOf<StreamWriting, StreamBinaryWriter> {
public:
    static std::shared_ptr<StreamTokenBinaryWriter> make(std::shared_ptr<StreamRawWriting> sink);

private:
    explicit StreamTokenBinaryWriter(std::shared_ptr<StreamBinaryWriter> inner)
        : StreamTokenWriterOf(std::move(inner)) {}
};

}  // namespace Oktra
