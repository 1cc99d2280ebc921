#pragma once
// Encoded sizes, in bytes, of the fields whose size does not depend on their value, under one
// codec. Strings and blobs have none. An array size that would not fit in 64 bits is reported as
// UINT64_MAX, a size no buffer can have, so that a caller's bounds check fails instead of wrapping.

#include <cstdint>

namespace Oktra {

class StreamSizing {
public:
    virtual ~StreamSizing() = default;

    virtual uint64_t sizeOfBool() const = 0;
    virtual uint64_t sizeOfUInt8() const = 0;
    virtual uint64_t sizeOfUInt16() const = 0;
    virtual uint64_t sizeOfUInt32() const = 0;
    virtual uint64_t sizeOfUInt64() const = 0;
    virtual uint64_t sizeOfInt8() const = 0;
    virtual uint64_t sizeOfInt16() const = 0;
    virtual uint64_t sizeOfInt32() const = 0;
    virtual uint64_t sizeOfInt64() const = 0;
    virtual uint64_t sizeOfFloat() const = 0;
    virtual uint64_t sizeOfDouble() const = 0;
    virtual uint64_t sizeOfBlobId() const = 0;
    virtual uint64_t sizeOfCommitId() const = 0;
    virtual uint64_t sizeOfUUId() const = 0;

    virtual uint64_t sizeOfUInt8s(uint64_t count) const = 0;
    virtual uint64_t sizeOfUInt16s(uint64_t count) const = 0;
    virtual uint64_t sizeOfUInt32s(uint64_t count) const = 0;
    virtual uint64_t sizeOfUInt64s(uint64_t count) const = 0;
    virtual uint64_t sizeOfInt8s(uint64_t count) const = 0;
    virtual uint64_t sizeOfInt16s(uint64_t count) const = 0;
    virtual uint64_t sizeOfInt32s(uint64_t count) const = 0;
    virtual uint64_t sizeOfInt64s(uint64_t count) const = 0;
    virtual uint64_t sizeOfFloats(uint64_t count) const = 0;
    virtual uint64_t sizeOfDoubles(uint64_t count) const = 0;
};

}  // namespace Oktra
