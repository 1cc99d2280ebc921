#pragma once
// The 64-byte-block hashes MD5, SHA-1 and SHA-256, computed by libcrypto's block functions
// (assembly chosen at run time by CPU features, SHA extensions included). Their traits tell
// them apart:
//   stateWords     words of state; the digest is all of them, 4 bytes each
//   contextBytes   room for libcrypto's context of the algorithm (checked where it is used)
//   init, update, final   the algorithm's libcrypto functions over that context
// The members are defined in Oktra_HashBlocks.h and instantiated in each algorithm's source
// file. The context lives inside the core: no allocation and no algorithm lookup per hash,
// which matters for runtime ids, short inputs hashed millions of times.
//
// Used by one thread at a time. A digest is computed aside from the state: the message stays
// open, and every digest covers all bytes fed since the last reset.

#include <cstddef>
#include <cstdint>

#include "Oktra_HashCore.h"

namespace Oktra {

template <class Traits>
class MerkleDamgardCore : public HashCore<MerkleDamgardCore<Traits>, 4 * Traits::stateWords, 64> {
public:
    using HashCore<MerkleDamgardCore<Traits>, 4 * Traits::stateWords, 64>::digest;

    MerkleDamgardCore() { reset(); }
    void reset();
    void update(const void* data, uint64_t size);
    void digest(uint8_t* out) const;

private:
    alignas(16) unsigned char context_[Traits::contextBytes];
};

}  // namespace Oktra
