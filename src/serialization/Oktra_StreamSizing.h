#pragma once
// Encoded sizes, in bytes, of the fields whose size does not depend on their value, under one
// codec. Strings and blobs have none. An array size that would not fit in 64 bits is reported as
// UINT64_MAX, a size no buffer can have, so that a caller's bounds check fails instead of wrapping.

#include <cstdint>
#include "Oktra_StreamFields.h"

namespace Oktra {

class StreamSizing {
public:
    virtual ~StreamSizing() = default;

    OKTRA_STREAM_SIZER_MEMBERS(= 0)
};

}  // namespace Oktra
