/*
 * Composes the two parse errors of a digest id's text form and returns them unthrown, leaving the
 * throw to the caller.
 */
#include "Oktra_DigestIdErrors.h"

namespace Oktra {

namespace DigestIdErrors {

Error badSize(const std::string& component, const std::string& domain, uint64_t expectedSize, uint64_t actualSize,
              std::string_view text) {
    std::string message =
        "expected size " + std::to_string(expectedSize) + ", got " + std::to_string(actualSize) + " for ";
    // The view carries its own length and need not end in a null character, so it is appended by
    // itself.
    message.append(text);
    message += '.';
    return Error(component, domain, 0, std::move(message));
}

Error notHexDigit(const std::string& component, const std::string& domain, char character, uint64_t index) {
    std::string message = "the character ";
    message += character;
    message += " at index " + std::to_string(index) + " is not an hexa digit.";
    return Error(component, domain, 1, std::move(message));
}

}  // namespace DigestIdErrors

}  // namespace Oktra
