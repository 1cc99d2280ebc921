#pragma once
// The sizes of the three codecs are the "StreamBinary" widths plus what framing a codec adds: a
// token byte in front of each field, and in front of an array its token, the element's token and
// a tokened count ("StreamTokenBinary": 1 and 11; "StreamBinary" and "StreamRaw": nothing).

#include <cstdint>
#include <limits>

#include "Oktra_StreamFields.h"
#include "Oktra_StreamSizing.h"

namespace Oktra {

template <uint64_t fieldOverhead, uint64_t arrayOverhead>
class StreamFieldSizer : public StreamSizing {
public:
#define OKTRA_SIZE_FIXED(Name, Value, Parameter, Width, ...) \
    uint64_t sizeOf##Name() const final { return Width + fieldOverhead; }
#define OKTRA_SIZE_ARRAY(Name, Element, Width, ...) \
    uint64_t sizeOf##Name(uint64_t count) const final { return arraySize(Width, count); }
    OKTRA_STREAM_FIXED_FIELDS(OKTRA_SIZE_FIXED)
    OKTRA_STREAM_ARRAY_FIELDS(OKTRA_SIZE_ARRAY)
#undef OKTRA_SIZE_FIXED
#undef OKTRA_SIZE_ARRAY

private:
    static uint64_t arraySize(uint64_t width, uint64_t count) {
        uint64_t size = 0;
        if (__builtin_mul_overflow(width, count, &size) || __builtin_add_overflow(size, arrayOverhead, &size)) {
            return std::numeric_limits<uint64_t>::max();
        }
        return size;
    }
};

}  // namespace Oktra
