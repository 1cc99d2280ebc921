#pragma once
// The runtime's byte vector: blob values, encoded streams, digests.

#include <cstdint>
#include <vector>

namespace Oktra {

using Blob = std::vector<uint8_t>;

}  // namespace Oktra
