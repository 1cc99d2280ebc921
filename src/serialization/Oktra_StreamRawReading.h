#pragma once
// A source of bytes under the stream readers: a blob, a file, a shared-memory region.

#include <cstdint>

namespace Oktra {

class StreamRawReading {
public:
    virtual ~StreamRawReading() = default;
    // Fills exactly `count` bytes or throws; a count of 0 always succeeds.
    virtual void read(void* bytes, uint64_t count) = 0;
    virtual uint64_t offset() const = 0;
};

}  // namespace Oktra
