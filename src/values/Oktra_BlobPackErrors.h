#pragma once
// The builders of "BlobPackErrors" and "BlobPackDescriptorErrors": reading, building and
// addressing blob packs, and describing their regions.

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

namespace BlobPackErrors {
// 0: "no such region " + name + "."
Error noSuchRegion(const std::string& component, const std::string& name);
// 1: "the blob content is not a BlobPack: " + reason + "."
Error notABlobPack(const std::string& component, const std::string& reason);
// 2: "the region " + name + " does not fit in a blob.": the sizes of a descriptor's regions
// overflow 64 bits, refused before anything is allocated.
Error regionTooLarge(const std::string& component, const std::string& name);
// 3: "the region " + name + " holds " + byteCount + " bytes, got " + size + ".": a copy into a
// region of another size than the region's.
Error regionSizeMismatch(const std::string& component, const std::string& name, uint64_t byteCount, uint64_t size);

// The reasons of notABlobPack.
namespace Reasons {
inline constexpr const char* blobTooSmall = "blob size < 4";
inline constexpr const char* magicNotFound = "magic not found";
// The stored wording, typo included.
inline constexpr const char* tooSmallForEntries = "blob is to small to read entries";
inline constexpr const char* tooSmallForOffset = "blob is too small for the maximum offset";
}  // namespace Reasons
// Reasons for entries that no builder writes, naming the entry by its index.
std::string unknownDataTypeReason(uint64_t entry, int32_t dataType);
std::string noComponentReason(uint64_t entry);
std::string byteCountReason(uint64_t entry, uint64_t count, uint64_t byteCount);
}  // namespace BlobPackErrors

namespace BlobPackDescriptorErrors {
// 0: "the name " + name + " is already registered for an item."
Error nameAlreadyRegistered(const std::string& component, const std::string& name);
// 1: "item's name is limited to 31 chars, got " + name + "."
Error nameTooLong(const std::string& component, const std::string& name);
}  // namespace BlobPackDescriptorErrors

}  // namespace Oktra
