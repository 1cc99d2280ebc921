#pragma once
// Builds the "StreamTokenBinary" form: every field behind the token of its kind, written through a
// "StreamBinary" encoder that owns the blob and whose end is this encoder's end. A write after the
// end names this encoder's operation (arrays their plural name, "writeDoubles").

#include <memory>

#include "Oktra_StreamBinaryEncoder.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamTokenFields.h"

namespace Oktra {

class StreamTokenBinaryEncoder final : public StreamTokenWriterOf<StreamEncoding, StreamBinaryEncoder> {
public:
    // Over a new "StreamBinary" encoder.
    static std::shared_ptr<StreamTokenBinaryEncoder> make();

    Blob endEncoding() final { return inner()->endEncoding(); }
    bool isEnded() const final { return inner()->isEnded(); }

private:
    explicit StreamTokenBinaryEncoder(std::shared_ptr<StreamBinaryEncoder> inner);
};

}  // namespace Oktra
