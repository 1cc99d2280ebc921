/*
 * Builds the errors for text that is no blob id, with code 0 for a wrong length and code 1 for a
 * wrong character.
 */
#include "Oktra_BlobIdErrors.h"

#include "Oktra_Constants.h"

namespace Oktra {

namespace BlobIdErrors {

Error badSize(const std::string& component, uint64_t expectedSize, uint64_t actualSize, std::string_view text) {
    // Text "abc" where 40 is expected gives "expected size 40, got 3 for abc."
    std::string message =
        "expected size " + std::to_string(expectedSize) + ", got " + std::to_string(actualSize) + " for ";
    message.append(text);
    message += '.';
    return Error(component, Domains::BlobIdErrors, 0, std::move(message));
}

Error notHexDigit(const std::string& component, char character, uint64_t index) {
    std::string message = "the character ";
    // Appended on its own, because adding a char to a string literal would offset the pointer.
    message += character;
    message += " at index " + std::to_string(index) + " is not an hexa digit.";
    return Error(component, Domains::BlobIdErrors, 1, std::move(message));
}

}  // namespace BlobIdErrors

}  // namespace Oktra
