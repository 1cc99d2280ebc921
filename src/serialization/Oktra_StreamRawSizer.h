#pragma once
// Encoded sizes under "StreamRaw": the same sizes as "StreamBinary".

#include <memory>

#include "Oktra_StreamFieldSizer.h"

namespace Oktra {

class StreamRawSizer final : public StreamFieldSizer<0, 0> {
public:
    static std::shared_ptr<StreamRawSizer> make() { return std::make_shared<StreamRawSizer>(); }
};

}  // namespace Oktra
