#pragma once
// A sink of bytes under the stream writers: a blob, a file, a shared-memory region.

#include <cstdint>

namespace Oktra {

class StreamRawWriting {
public:
    virtual ~StreamRawWriting() = default;
    // Appends `count` bytes; a count of 0 always succeeds.
    virtual void write(const void* bytes, uint64_t count) = 0;
    virtual uint64_t offset() const = 0;
};

}  // namespace Oktra
