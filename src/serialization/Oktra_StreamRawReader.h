#pragma once
// Reads the "StreamRaw" form from a byte source, an array as one `read` of all its bytes. The
// source reports the end of the data.

#include <memory>

#include "Oktra_StreamSourceReader.h"

namespace Oktra {

class StreamRawReader final : public StreamSourceReader<true> {
public:
    static std::shared_ptr<StreamRawReader> make(std::shared_ptr<StreamRawReading> source);

    std::string codecName() const override;

private:
    explicit StreamRawReader(std::shared_ptr<StreamRawReading> source) : StreamSourceReader(std::move(source)) {}
};

}  // namespace Oktra
