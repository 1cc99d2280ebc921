#pragma once
// MD5 (RFC 1321): the algorithm state and its hasher. Runtime ids of types and definitions are
// MD5 digests stored in files, so the digest must stay the standard's to the bit.

#include <cstddef>
#include <cstdint>

#include "Oktra_CoreHasher.h"
#include "Oktra_MerkleDamgardCore.h"

namespace Oktra {

struct MD5Traits {
    static constexpr int stateWords = 4;
    static constexpr std::size_t contextBytes = 96;
    static void init(void* context);
    static void update(void* context, const void* data, uint64_t size);
    static void final(void* context, uint8_t* out);
};

extern template class MerkleDamgardCore<MD5Traits>;

class MD5Core final : public MerkleDamgardCore<MD5Traits> {};

class HashMD5 final : public CoreHasher<HashMD5, MD5Core> {
public:
    static constexpr const char* algorithm = "md5";
};

}  // namespace Oktra
