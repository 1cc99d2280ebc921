#include "Oktra_StreamWriterSharedMemory.h"

#include <cstring>
#include <stdexcept>

#include "Oktra_Constants.h"
#include "Oktra_SharedMemory.h"
#include "Oktra_StreamErrors.h"

namespace Oktra {

namespace {

const std::string& writeLocation() {
    static const std::string location = "Oktra::StreamWriterSharedMemory::write";
    return location;
}

}  // namespace

StreamWriterSharedMemory::StreamWriterSharedMemory(std::shared_ptr<SharedMemory> memory) : memory_(std::move(memory)) {
    if (!memory_) throw std::invalid_argument("StreamWriterSharedMemory needs a shared memory");
}

std::shared_ptr<StreamWriterSharedMemory> StreamWriterSharedMemory::make(std::shared_ptr<SharedMemory> memory) {
    return std::shared_ptr<StreamWriterSharedMemory>(new StreamWriterSharedMemory(std::move(memory)));
}

void StreamWriterSharedMemory::write(const void* bytes, uint64_t count) {
    if (count > memory_->size() - offset_) {
        throw StreamErrors::prematureEnd(Components::StreamWriterSharedMemory, writeLocation());
    }
    if (count > 0) std::memcpy(memory_->address() + offset_, bytes, count);
    offset_ += count;
}

}  // namespace Oktra
