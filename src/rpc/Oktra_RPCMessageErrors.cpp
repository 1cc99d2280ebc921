/*
 * Turns a refused body length into an Error that is returned, not thrown, so each caller tests the
 * length and throws.
 */
#include "Oktra_RPCMessageErrors.h"

#include "Oktra_Constants.h"

namespace Oktra {

namespace RPCMessageErrors {

// Nothing is compared here: `limit` is only printed, so pass the bound that `size` actually
// exceeded.
Error makeMessageSizeError(const std::string& component, const std::string& location, uint64_t size, uint64_t limit) {
    return Error(
        component, Domains::RPCMessageErrors, 0,
        "message size " + std::to_string(size) + " is greater than " + std::to_string(limit) + " [" + location + "].");
}

Error makeEmptyMessageError(const std::string& component, const std::string& location) {
    return Error(component, Domains::RPCMessageErrors, 1, "message size 0 is not allowed [" + location + "].");
}

}  // namespace RPCMessageErrors

}  // namespace Oktra
