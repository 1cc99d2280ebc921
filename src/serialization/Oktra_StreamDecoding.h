#pragma once
// A `StreamReading` over a `Blob` in memory, read in place: the decoder keeps a reference, never a
// copy, so whoever creates one keeps the blob alive and unchanged while it is used.

#include <cstdint>

#include "Oktra_StreamReading.h"

namespace Oktra {

class StreamDecoding : public StreamReading {
public:
    virtual const Blob& blob() const = 0;
    // True while the offset is below the blob's size.
    virtual bool hasMore() const = 0;
    // Bytes consumed from the start of the blob.
    virtual uint64_t offset() const = 0;
    // Which offsets are accepted is the codec's choice.
    virtual void setOffset(uint64_t offset) = 0;
    virtual void rewind() = 0;
};

}  // namespace Oktra
