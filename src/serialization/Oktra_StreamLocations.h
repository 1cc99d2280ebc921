#pragma once
// The where-texts of one stream class, "Oktra::<Class>::<operation>", for every typed read and
// write, built once per class so that a failing field does not compose its location.

#include <array>
#include <string>
#include <string_view>

#include "Oktra_StreamTokens.h"

namespace Oktra {

class StreamLocations {
public:
    // `className` without namespace, as "StreamBinaryDecoder".
    explicit StreamLocations(std::string_view className);

    // `kind` is a field kind, Bool to Blob: "...::readUInt16", "...::writeString".
    const std::string& read(StreamToken kind) const { return reads_[kind]; }
    const std::string& write(StreamToken kind) const { return writes_[kind]; }
    // `element` is a numeric kind, UInt8 to Double: "...::readUInt16s", "...::writeDoubles".
    const std::string& readArray(StreamToken element) const { return readArrays_[element]; }
    const std::string& writeArray(StreamToken element) const { return writeArrays_[element]; }
    // Any other operation of the class, as "read", "setOffset" or "endEncoding".
    std::string operation(std::string_view name) const;

private:
    using Table = std::array<std::string, streamFieldKindCount>;
    std::string prefix_;
    Table reads_;
    Table writes_;
    Table readArrays_;
    Table writeArrays_;
};

}  // namespace Oktra
