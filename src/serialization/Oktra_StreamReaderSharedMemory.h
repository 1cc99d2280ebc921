#pragma once
// A byte source over a named shared-memory region, read from its start. It keeps the region
// alive; a sink over the same region has an offset of its own. Nothing is locked: processes
// that share the region agree on their own signalling.

#include <cstdint>
#include <memory>

#include "Oktra_StreamRawReading.h"
#include "Oktra_StreamSharedMemoryCursor.h"

namespace Oktra {

class StreamReaderSharedMemory final : public StreamRawReading, public StreamSharedMemoryCursor {
public:
    static std::shared_ptr<StreamReaderSharedMemory> make(std::shared_ptr<SharedMemory> memory);

    // A read beyond the region copies nothing and leaves the offset.
    void read(void* bytes, uint64_t count) override;
    uint64_t offset() const override { return offset_; }

private:
    explicit StreamReaderSharedMemory(std::shared_ptr<SharedMemory> memory);
};

}  // namespace Oktra
