#pragma once
// The builders of the errors raised when the text form of a digest id does not parse, one
// builder for both id kinds: each raises them in its own domain ("BlobIdErrors",
// "CommitIdErrors") with the same codes and messages.

#include <cstdint>
#include <string>
#include <string_view>

#include "Oktra_Error.h"

namespace Oktra {

namespace DigestIdErrors {
// 0: "expected size 40, got 3 for abc."
Error badSize(const std::string& component, const std::string& domain, uint64_t expectedSize, uint64_t actualSize,
              std::string_view text);
// 1: "the character g at index 7 is not an hexa digit."
Error notHexDigit(const std::string& component, const std::string& domain, char character, uint64_t index);
}  // namespace DigestIdErrors

// The builders of one domain, for callers that name it by its type: `BlobIdErrors::badSize(...)`.
template <const std::string& domain>
struct DigestIdDomainErrors {
    static Error badSize(const std::string& component, uint64_t expectedSize, uint64_t actualSize,
                         std::string_view text) {
        return DigestIdErrors::badSize(component, domain, expectedSize, actualSize, text);
    }
    static Error notHexDigit(const std::string& component, char character, uint64_t index) {
        return DigestIdErrors::notHexDigit(component, domain, character, index);
    }
};

}  // namespace Oktra
