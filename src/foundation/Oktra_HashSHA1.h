#pragma once
// SHA-1 (FIPS 180-4): the algorithm state and its hasher. Blob ids, commit ids and the digest of a
// set of definitions are SHA-1 digests, and SHA-1 is the hasher used where a caller gives none.

#include <cstdint>

#include "Oktra_CoreHasher.h"
#include "Oktra_MerkleDamgardCore.h"

namespace Oktra {

struct SHA1Traits {
    static constexpr int stateWords = 5;
    static constexpr uint32_t initialState[stateWords] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    static constexpr bool bigEndian = true;
    static void transform(uint32_t* state, const uint8_t* block);
};

extern template class MerkleDamgardCore<SHA1Traits>;

class SHA1Core final : public MerkleDamgardCore<SHA1Traits> {};

class HashSHA1 final : public CoreHasher<HashSHA1, SHA1Core> {
public:
    static constexpr const char* algorithm = "sha1";
};

}  // namespace Oktra
