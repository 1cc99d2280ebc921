#pragma once
// A byte source over a named shared-memory region, read from its start. It keeps the region
// alive; a sink over the same region has an offset of its own. Nothing is locked: processes
// that share the region agree on their own signalling.

#include <cstdint>
#include <memory>

#include "Oktra_StreamRawReading.h"

namespace Oktra {

class SharedMemory;

class StreamReaderSharedMemory final : public StreamRawReading {
public:
    static std::shared_ptr<StreamReaderSharedMemory> make(std::shared_ptr<SharedMemory> memory);

    StreamReaderSharedMemory(const StreamReaderSharedMemory&) = delete;
    StreamReaderSharedMemory& operator=(const StreamReaderSharedMemory&) = delete;

    // A read beyond the region copies nothing and leaves the offset.
    void read(void* bytes, uint64_t count) override;
    uint64_t offset() const override { return offset_; }
    void rewind() { offset_ = 0; }

private:
    explicit StreamReaderSharedMemory(std::shared_ptr<SharedMemory> memory);

    std::shared_ptr<SharedMemory> memory_;
    uint64_t offset_ = 0;
};

}  // namespace Oktra
