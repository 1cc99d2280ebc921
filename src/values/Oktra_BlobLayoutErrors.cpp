/*
 * Turns the four ways a layout or a blob size can be refused into Error values under one domain,
 * with codes 0 to 3 and the offending text or numbers put into the message. The builders return
 * the error and leave the throw to the caller.
 */
#include "Oktra_BlobLayoutErrors.h"

#include "Oktra_Constants.h"

namespace Oktra::BlobLayoutErrors {

Error sizeNotMultiple(const std::string& component, uint64_t blobSize, uint64_t elementByteCount) {
    return Error(component, Domains::BlobLayoutErrors, 0,
                 "the size of the blob " + std::to_string(blobSize) + " is not a multiple of the size of an element " +
                     std::to_string(elementByteCount) + ".");
}

Error componentMissing(const std::string& component, const std::string& text) {
    return Error(component, Domains::BlobLayoutErrors, 1, "the component specifier is missing in " + text + ".");
}

Error unknownDataType(const std::string& component, const std::string& name) {
    return Error(component, Domains::BlobLayoutErrors, 2, "the data type " + name + " is unknown.");
}

// The parameter names the part of the program that reports the error, such as
// Components::BlobPack, not a component of the layout.
Error componentRange(const std::string& component) {
    return Error(component, Domains::BlobLayoutErrors, 3, "the layout component must be in range [1, 255].");
}

}  // namespace Oktra::BlobLayoutErrors
