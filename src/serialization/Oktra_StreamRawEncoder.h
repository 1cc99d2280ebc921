#pragma once
// Builds the "StreamRaw" form in a blob it owns: values as they lie in memory, arrays as one
// block. On the little-endian hosts we support these are the "StreamBinary" bytes. A write after
// the end names its own operation (arrays their plural name, "writeDoubles"), and is refused even
// for an array of no elements.

#include <memory>

#include "Oktra_StreamBlobEncoder.h"

namespace Oktra {

class StreamRawEncoder final : public StreamBlobEncoder {
public:
    static std::shared_ptr<StreamRawEncoder> make();

private:
    StreamRawEncoder();
};

}  // namespace Oktra
