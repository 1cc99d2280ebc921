/*
 * Copies bytes into a shared-memory region at the place the cursor base class hands out; the base
 * holds the offset and this class adds the copy.
 */
#include "Oktra_StreamWriterSharedMemory.h"

#include <cstring>

#include "Oktra_Constants.h"

namespace Oktra {

namespace {

const std::string& writeLocation() {
    static const std::string location = "Oktra::StreamWriterSharedMemory::write";
    return location;
}

}  // namespace

StreamWriterSharedMemory::StreamWriterSharedMemory(std::shared_ptr<SharedMemory> memory)
    : StreamSharedMemoryCursor(std::move(memory), "StreamWriterSharedMemory") {}

std::shared_ptr<StreamWriterSharedMemory> StreamWriterSharedMemory::make(std::shared_ptr<SharedMemory> memory) {
    return std::shared_ptr<StreamWriterSharedMemory>(new StreamWriterSharedMemory(std::move(memory)));
}

void StreamWriterSharedMemory::write(const void* bytes, uint64_t count) {
    uint8_t* const target = advance(count, Components::StreamWriterSharedMemory, writeLocation());
    // With no bytes the copy is skipped, because memcpy must not get a null pointer even for a
    // count of zero.
    if (count > 0) std::memcpy(target, bytes, count);
}

}  // namespace Oktra
