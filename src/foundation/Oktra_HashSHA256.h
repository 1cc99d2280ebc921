/*
 * SHA256Traits adapts libcrypto's SHA-256 calls to MerkleDamgardCore, and HashSHA256 wraps the
 * resulting core through CoreHasher.
 */
#pragma once
// SHA-256 (FIPS 180-4): the algorithm state and its hasher.

#include <cstddef>
#include <cstdint>

#include "Oktra_CoreHasher.h"
#include "Oktra_MerkleDamgardCore.h"

namespace Oktra {

struct SHA256Traits {
    // Eight words of 4 bytes give the 32-byte digest.
    static constexpr int stateWords = 8;
    static constexpr std::size_t contextBytes = 112;
    static void init(void* context);
    static void update(void* context, const void* data, uint64_t size);
    static void final(void* context, uint8_t* out);
};

// The one instantiation is in Oktra_HashSHA256.cpp, so files including this header need no member
// definitions.
extern template class MerkleDamgardCore<SHA256Traits>;

class SHA256Core final : public MerkleDamgardCore<SHA256Traits> {};

class HashSHA256 final : public CoreHasher<HashSHA256, SHA256Core> {
public:
    static constexpr const char* algorithm = "sha256";
};

}  // namespace Oktra
