/*
 * Builds the errors for packs and for their descriptors, two domains whose codes both start at 0.
 * The reason functions return plain text, which notABlobPack() wraps into its message, so a
 * refused entry is described by two calls.
 */
#include "Oktra_BlobPackErrors.h"

#include "Oktra_Constants.h"

namespace Oktra {

namespace BlobPackErrors {

Error noSuchRegion(const std::string& component, const std::string& name) {
    return Error(component, Domains::BlobPackErrors, 0, "no such region " + name + ".");
}

// Adds the final period itself, so a reason must come without one.
Error notABlobPack(const std::string& component, const std::string& reason) {
    return Error(component, Domains::BlobPackErrors, 1, "the blob content is not a BlobPack: " + reason + ".");
}

Error regionTooLarge(const std::string& component, const std::string& name) {
    return Error(component, Domains::BlobPackErrors, 2, "the region " + name + " does not fit in a blob.");
}

// The region's own size comes first and the size offered second; swapped arguments would compile
// and give a misleading message.
Error regionSizeMismatch(const std::string& component, const std::string& name, uint64_t byteCount, uint64_t size) {
    return Error(
        component, Domains::BlobPackErrors, 3,
        "the region " + name + " holds " + std::to_string(byteCount) + " bytes, got " + std::to_string(size) + ".");
}

// The entry is its zero-based position in the table, so the first region is entry 0.
std::string unknownDataTypeReason(uint64_t entry, int32_t dataType) {
    return "entry " + std::to_string(entry) + " has the unknown data type " + std::to_string(dataType);
}

std::string noComponentReason(uint64_t entry) {
    return "entry " + std::to_string(entry) + " has no component";
}

// The count precedes the byte count in the parameters but follows it in the text.
std::string byteCountReason(uint64_t entry, uint64_t count, uint64_t byteCount) {
    return "entry " + std::to_string(entry) + " announces " + std::to_string(byteCount) + " bytes for " +
           std::to_string(count) + " elements";
}

}  // namespace BlobPackErrors

namespace BlobPackDescriptorErrors {

Error nameAlreadyRegistered(const std::string& component, const std::string& name) {
    return Error(component, Domains::BlobPackDescriptorErrors, 0,
                 "the name " + name + " is already registered for an item.");
}

// The 31 is part of the text, not taken from BlobPackFormat::nameSize, so the two must be changed
// together.
Error nameTooLong(const std::string& component, const std::string& name) {
    return Error(component, Domains::BlobPackDescriptorErrors, 1,
                 "item's name is limited to 31 chars, got " + name + ".");
}

}  // namespace BlobPackDescriptorErrors

}  // namespace Oktra
