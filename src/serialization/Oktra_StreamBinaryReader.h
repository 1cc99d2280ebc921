#pragma once
// Reads the "StreamBinary" form from a byte source, one `read` per scalar and per array element.
// The source reports the end of the data ("Prematurely reached the end of the stream" with the
// source's where-text).

#include <memory>

#include "Oktra_StreamSourceReader.h"

namespace Oktra {

class StreamBinaryReader final : public StreamSourceReader<false> {
public:
    static std::shared_ptr<StreamBinaryReader> make(std::shared_ptr<StreamRawReading> source);

    std::string codecName() const override;

private:
    explicit StreamBinaryReader(std::shared_ptr<StreamRawReading> source) : StreamSourceReader(std::move(source)) {}
};

}  // namespace Oktra
