#pragma once
// SHA-1 (FIPS 180-4): the algorithm state and its hasher. Blob ids, commit ids and the digest of a
// set of definitions are SHA-1 digests, and SHA-1 is the hasher used where a caller gives none.

#include <cstddef>
#include <cstdint>

#include "Oktra_CoreHasher.h"
#include "Oktra_MerkleDamgardCore.h"

namespace Oktra {

struct SHA1Traits {
    static constexpr int stateWords = 5;
    static constexpr std::size_t contextBytes = 96;
    static void init(void* context);
    static void update(void* context, const void* data, uint64_t size);
    static void final(void* context, uint8_t* out);
};

extern template class MerkleDamgardCore<SHA1Traits>;

class SHA1Core final : public MerkleDamgardCore<SHA1Traits> {};

class HashSHA1 final : public CoreHasher<HashSHA1, SHA1Core> {
public:
    static constexpr const char* algorithm = "sha1";
};

}  // namespace Oktra
