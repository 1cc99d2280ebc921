#include "Oktra_StreamReaderSharedMemory.h"

#include <cstring>
#include <stdexcept>

#include "Oktra_Constants.h"
#include "Oktra_SharedMemory.h"
#include "Oktra_StreamErrors.h"

namespace Oktra {

namespace {

const std::string& readLocation() {
    static const std::string location = "Oktra::StreamReaderSharedMemory::read";
    return location;
}

}  // namespace

StreamReaderSharedMemory::StreamReaderSharedMemory(std::shared_ptr<SharedMemory> memory) : memory_(std::move(memory)) {
    if (!memory_) throw std::invalid_argument("StreamReaderSharedMemory needs a shared memory");
}

std::shared_ptr<StreamReaderSharedMemory> StreamReaderSharedMemory::make(std::shared_ptr<SharedMemory> memory) {
    return std::shared_ptr<StreamReaderSharedMemory>(new StreamReaderSharedMemory(std::move(memory)));
}

void StreamReaderSharedMemory::read(void* bytes, uint64_t count) {
    if (count > memory_->size() - offset_) {
        throw StreamErrors::prematureEnd(Components::StreamReaderSharedMemory, readLocation());
    }
    if (count > 0) std::memcpy(bytes, memory_->address() + offset_, count);
    offset_ += count;
}

}  // namespace Oktra
