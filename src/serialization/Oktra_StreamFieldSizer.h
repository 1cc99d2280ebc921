#pragma once
// The sizes of the three codecs are the "StreamBinary" widths plus what framing a codec adds: a
// token byte in front of each field, and in front of an array its token, the element's token and
// a tokened count ("StreamTokenBinary": 1 and 11; "StreamBinary" and "StreamRaw": nothing).

#include <cstdint>
#include <limits>

#include "Oktra_StreamSizing.h"

namespace Oktra {

template <uint64_t fieldOverhead, uint64_t arrayOverhead>
class StreamFieldSizer : public StreamSizing {
public:
    uint64_t sizeOfBool() const final { return 1 + fieldOverhead; }
    uint64_t sizeOfUInt8() const final { return 1 + fieldOverhead; }
    uint64_t sizeOfUInt16() const final { return 2 + fieldOverhead; }
    uint64_t sizeOfUInt32() const final { return 4 + fieldOverhead; }
    uint64_t sizeOfUInt64() const final { return 8 + fieldOverhead; }
    uint64_t sizeOfInt8() const final { return 1 + fieldOverhead; }
    uint64_t sizeOfInt16() const final { return 2 + fieldOverhead; }
    uint64_t sizeOfInt32() const final { return 4 + fieldOverhead; }
    uint64_t sizeOfInt64() const final { return 8 + fieldOverhead; }
    uint64_t sizeOfFloat() const final { return 4 + fieldOverhead; }
    uint64_t sizeOfDouble() const final { return 8 + fieldOverhead; }
    uint64_t sizeOfBlobId() const final { return 20 + fieldOverhead; }
    uint64_t sizeOfCommitId() const final { return 20 + fieldOverhead; }
    uint64_t sizeOfUUId() const final { return 16 + fieldOverhead; }

    uint64_t sizeOfUInt8s(uint64_t count) const final { return arraySize(1, count); }
    uint64_t sizeOfUInt16s(uint64_t count) const final { return arraySize(2, count); }
    uint64_t sizeOfUInt32s(uint64_t count) const final { return arraySize(4, count); }
    uint64_t sizeOfUInt64s(uint64_t count) const final { return arraySize(8, count); }
    uint64_t sizeOfInt8s(uint64_t count) const final { return arraySize(1, count); }
    uint64_t sizeOfInt16s(uint64_t count) const final { return arraySize(2, count); }
    uint64_t sizeOfInt32s(uint64_t count) const final { return arraySize(4, count); }
    uint64_t sizeOfInt64s(uint64_t count) const final { return arraySize(8, count); }
    uint64_t sizeOfFloats(uint64_t count) const final { return arraySize(4, count); }
    uint64_t sizeOfDoubles(uint64_t count) const final { return arraySize(8, count); }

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
