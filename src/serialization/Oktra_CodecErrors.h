#pragma once
// Builders of "CodecErrors": looking a codec up by name.

#include <string>

#include "Oktra_Error.h"

namespace Oktra::CodecErrors {

// Code 0: "unknown codec named " + name + "." with the name as given.
Error unknownCodec(const std::string& component, const std::string& name);

}  // namespace Oktra::CodecErrors
