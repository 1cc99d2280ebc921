/*
 * Builds the error for a failed codec lookup; the caller names its component and throws.
 */
#include "Oktra_CodecErrors.h"

#include "Oktra_Constants.h"

namespace Oktra::CodecErrors {

Error unknownCodec(const std::string& component, const std::string& name) {
    return Error(component, Domains::CodecErrors, 0, "unknown codec named " + name + ".");
}

}  // namespace Oktra::CodecErrors
