#pragma once
// The builders of "CommitIdErrors", raised when the text form of a commit id does not parse.

#include <cstdint>
#include <string>
#include <string_view>

#include "Oktra_Error.h"

namespace Oktra {

namespace CommitIdErrors {
// 0: "expected size 40, got 3 for abc."
Error badSize(const std::string& component, uint64_t expectedSize, uint64_t actualSize, std::string_view text);
// 1: "the character g at index 7 is not an hexa digit."
Error notHexDigit(const std::string& component, char character, uint64_t index);
}  // namespace CommitIdErrors

}  // namespace Oktra
