#pragma once
// MD5 (RFC 1321): the algorithm state and its hasher. Runtime ids of types and definitions are
// MD5 digests stored in files, so the digest must stay the standard's to the bit.

#include <cstdint>

#include "Oktra_CoreHasher.h"
#include "Oktra_MerkleDamgardCore.h"

namespace Oktra {

struct MD5Traits {
    static constexpr int stateWords = 4;
    static constexpr uint32_t initialState[stateWords] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    static constexpr bool bigEndian = false;
    static void transform(uint32_t* state, const uint8_t* block);
};

extern template class MerkleDamgardCore<MD5Traits>;

class MD5Core final : public MerkleDamgardCore<MD5Traits> {};

class HashMD5 final : public CoreHasher<HashMD5, MD5Core> {
public:
    static constexpr const char* algorithm = "md5";
};

}  // namespace Oktra
