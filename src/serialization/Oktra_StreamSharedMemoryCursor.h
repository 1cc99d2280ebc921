#pragma once
// What a byte source and a byte sink over a named shared-memory region share: each keeps the
// region alive and an offset of its own from the region's start. Nothing is locked: processes
// that share the region agree on their own signalling.

#include <cstdint>
#include <memory>
#include <string>

namespace Oktra {

class SharedMemory;

class StreamSharedMemoryCursor {
public:
    StreamSharedMemoryCursor(const StreamSharedMemoryCursor&) = delete;
    StreamSharedMemoryCursor& operator=(const StreamSharedMemoryCursor&) = delete;

    void rewind() { offset_ = 0; }

protected:
    // `owner` names the class in the refusal of a null region.
    StreamSharedMemoryCursor(std::shared_ptr<SharedMemory> memory, const char* owner);
    ~StreamSharedMemoryCursor();

    // The address of the next `count` bytes, the offset moved past them. StreamErrors 2 raised by
    // `component` at `location` when fewer remain, the offset left as it was; a span that ends
    // exactly at the end of the region is granted.
    uint8_t* advance(uint64_t count, const std::string& component, const std::string& location);

    uint64_t offset_ = 0;

private:
    std::shared_ptr<SharedMemory> memory_;
};

}  // namespace Oktra
