#pragma once
// Encoded sizes under "StreamBinary": the fixed widths of the fields; arrays carry no count.

#include <memory>

#include "Oktra_StreamFieldSizer.h"

namespace Oktra {

class StreamBinarySizer final : public StreamFieldSizer<0, 0> {
public:
    static std::shared_ptr<StreamBinarySizer> make() { return std::make_shared<StreamBinarySizer>(); }
};

}  // namespace Oktra
