/*
 * Collects the regions for a new pack in the order they are added, keeping a list for that order
 * and a set of the names to detect duplicates.
 */
#include "Oktra_BlobPackDescriptor.h"

#include "Oktra_BlobPackErrors.h"
#include "Oktra_BlobPackFormat.h"
#include "Oktra_Constants.h"

namespace Oktra {

std::shared_ptr<BlobPackDescriptor> BlobPackDescriptor::make() {
    return std::make_shared<BlobPackDescriptor>(Private{});
}

void BlobPackDescriptor::addRegion(const std::string& name, const BlobLayout& layout, uint64_t count) {
    // The limit counts bytes, not characters: 31 pass and leave room for the NUL in the 32-byte
    // field.
    if (name.size() >= BlobPackFormat::nameSize)
        throw BlobPackDescriptorErrors::nameTooLong(Components::BlobPackDescriptor, name);
    if (names_.count(name) != 0)
        throw BlobPackDescriptorErrors::nameAlreadyRegistered(Components::BlobPackDescriptor, name);
    items_.push_back(Item{name, layout, count});
    try {
        names_.insert(name);
    } catch (...) {
        items_.pop_back();  // a failed add leaves the descriptor unchanged
        throw;
    }
}

}  // namespace Oktra
