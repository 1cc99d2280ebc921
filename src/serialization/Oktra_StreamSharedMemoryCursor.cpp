/*
 * Hands out consecutive spans of a shared-memory region, checking each against what remains before
 * the offset moves.
 */
#include "Oktra_StreamSharedMemoryCursor.h"

#include <stdexcept>

#include "Oktra_SharedMemory.h"
#include "Oktra_StreamErrors.h"

namespace Oktra {

StreamSharedMemoryCursor::StreamSharedMemoryCursor(std::shared_ptr<SharedMemory> memory, const char* owner)
    : memory_(std::move(memory)) {
    // The member is tested, not the parameter, which the move has emptied.
    if (!memory_) throw std::invalid_argument(std::string(owner) + " needs a shared memory");
}

StreamSharedMemoryCursor::~StreamSharedMemoryCursor() = default;

uint8_t* StreamSharedMemoryCursor::advance(uint64_t count, const std::string& component, const std::string& location) {
    // The offset never passes the size, so the difference cannot wrap.
    if (count > memory_->size() - offset_) throw StreamErrors::prematureEnd(component, location);
    // With a size of 100 and an offset of 96, a count of 4 ends at 100 and is granted; 5 throws
    // above.
    uint8_t* const start = memory_->address() + offset_;
    offset_ += count;
    return start;
}

}  // namespace Oktra
