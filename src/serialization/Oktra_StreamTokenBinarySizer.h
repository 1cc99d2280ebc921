#pragma once
// Encoded sizes under "StreamTokenBinary": the "StreamBinary" sizes plus a token per field, and an array's
// three tokens and 8-byte count (count × width + 11).

#include <memory>

#include "Oktra_StreamFieldSizer.h"

namespace Oktra {

class StreamTokenBinarySizer final : public StreamFieldSizer<1, 11> {
public:
    static std::shared_ptr<StreamTokenBinarySizer> make() { return std::make_shared<StreamTokenBinarySizer>(); }
};

}  // namespace Oktra
