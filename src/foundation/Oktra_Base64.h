#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks: how blobs travel as text
// (the JSON form of values, the Python text methods). Decoding is strict about length,
// padding and characters, and raises "Base64Errors".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Oktra_Blob.h"
#include "Oktra_Error.h"

namespace Oktra {

std::string base64Encode(const uint8_t* data, size_t size);
std::string base64Encode(const Blob& bytes);

// Throws Base64Errors on the first fault met scanning from the start. An "=" second to last
// ends the text: the last character is not examined. Spare bits of a padded group are ignored.
Blob base64Decode(std::string_view text);

namespace Base64Errors {
// Every case has code 0 and no location.
Error make(const std::string& component, const std::string& message);
Error invalidLength(const std::string& component);
Error invalidPadding(const std::string& component);
Error invalidCharacter(const std::string& component);
}  // namespace Base64Errors

}  // namespace Oktra
