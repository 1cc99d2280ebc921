#pragma once
// The builders of "BlobStreamErrors": the states of an upload record.

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra::BlobStreamErrors {
// 0: "the blob stream is closed."
Error closed(const std::string& component);
// 1: "the blob stream is not closed."
Error notClosed(const std::string& component);
// 2: "missing 6 bytes to close the stream for the expected size of 10 bytes."
Error missingBytes(const std::string& component, uint64_t remaining, uint64_t size);
// 3: "appending 5 bytes exceeds the 2 bytes remaining of the expected size of 10 bytes."
Error tooManyBytes(const std::string& component, uint64_t count, uint64_t remaining, uint64_t size);
}  // namespace Oktra::BlobStreamErrors
