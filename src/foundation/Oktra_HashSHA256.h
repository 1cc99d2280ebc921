#pragma once
// SHA-256 (FIPS 180-4): the algorithm state and its hasher.

#include <cstdint>

#include "Oktra_CoreHasher.h"
#include "Oktra_MerkleDamgardCore.h"

namespace Oktra {

struct SHA256Traits {
    static constexpr int stateWords = 8;
    static constexpr uint32_t initialState[stateWords] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    static constexpr bool bigEndian = true;
    static void transform(uint32_t* state, const uint8_t* block);
};

extern template class MerkleDamgardCore<SHA256Traits>;

class SHA256Core final : public MerkleDamgardCore<SHA256Traits> {};

class HashSHA256 final : public CoreHasher<HashSHA256, SHA256Core> {
public:
    static constexpr const char* algorithm = "sha256";
};

}  // namespace Oktra
