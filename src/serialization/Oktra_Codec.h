#pragma once
// The registry of codecs by name. A database names its codec in its metadata; callers find it
// here, by the exact name ("StreamRaw", "StreamBinary" or "StreamTokenBinary": case matters and
// nothing is trimmed).

#include <memory>
#include <string>

#include "Oktra_StreamCodecInstancing.h"

namespace Oktra {

class Codec {
public:
    Codec() = delete;
    // The process-wide codec of that name, or an empty pointer.
    static std::shared_ptr<StreamCodecInstancing> query(const std::string& name);
    // The process-wide codec of that name; throws "CodecErrors" 0 for any other name.
    static std::shared_ptr<StreamCodecInstancing> check(const std::string& name);
};

}  // namespace Oktra
