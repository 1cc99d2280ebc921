#pragma once
// The builders of "BlobLayoutErrors", shared by every blob tool that reads a layout.

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra {

namespace BlobLayoutErrors {
// 0: "the size of the blob 7 is not a multiple of the size of an element 4."
Error sizeNotMultiple(const std::string& component, uint64_t blobSize, uint64_t elementByteCount);
// 1: "the component specifier is missing in float."
Error componentMissing(const std::string& component, const std::string& text);
// 2: "the data type quad is unknown."
Error unknownDataType(const std::string& component, const std::string& name);
// 3: "the layout component must be in range [1, 255]."
Error componentRange(const std::string& component);
}  // namespace BlobLayoutErrors

}  // namespace Oktra
