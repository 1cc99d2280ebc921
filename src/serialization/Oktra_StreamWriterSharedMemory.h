#pragma once
// A byte sink over a named shared-memory region, written from its start. It keeps the region
// alive; a source over the same region has an offset of its own. Nothing is locked: processes
// that share the region agree on their own signalling.

#include <cstdint>
#include <memory>

#include "Oktra_StreamRawWriting.h"
#include "Oktra_StreamSharedMemoryCursor.h"

namespace Oktra {

class StreamWriterSharedMemory final : public StreamRawWriting, public StreamSharedMemoryCursor {
public:
    static std::shared_ptr<StreamWriterSharedMemory> make(std::shared_ptr<SharedMemory> memory);

    // A write beyond the region writes nothing and leaves the offset; one that ends exactly at
    // the end of the region succeeds.
    void write(const void* bytes, uint64_t count) override;
    uint64_t offset() const override { return offset_; }

private:
    explicit StreamWriterSharedMemory(std::shared_ptr<SharedMemory> memory);
};

}  // namespace Oktra
