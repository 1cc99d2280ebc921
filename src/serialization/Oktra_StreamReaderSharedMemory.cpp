/*
 * Copies bytes out of a shared-memory region: the base cursor checks the span and moves the
 * offset, then `read` copies from the address it was given.
 */
#include "Oktra_StreamReaderSharedMemory.h"

#include <cstring>

#include "Oktra_Constants.h"

namespace Oktra {

namespace {

const std::string& readLocation() {
    static const std::string location = "Oktra::StreamReaderSharedMemory::read";
    return location;
}

}  // namespace

StreamReaderSharedMemory::StreamReaderSharedMemory(std::shared_ptr<SharedMemory> memory)
    : StreamSharedMemoryCursor(std::move(memory), "StreamReaderSharedMemory") {}

std::shared_ptr<StreamReaderSharedMemory> StreamReaderSharedMemory::make(std::shared_ptr<SharedMemory> memory) {
    return std::shared_ptr<StreamReaderSharedMemory>(new StreamReaderSharedMemory(std::move(memory)));
}

void StreamReaderSharedMemory::read(void* bytes, uint64_t count) {
    const uint8_t* const source = advance(count, Components::StreamReaderSharedMemory, readLocation());
    // `memcpy` requires valid pointers even for zero bytes, so the guard lets a caller pass null
    // with a zero count.
    if (count > 0) std::memcpy(bytes, source, count);
}

}  // namespace Oktra
