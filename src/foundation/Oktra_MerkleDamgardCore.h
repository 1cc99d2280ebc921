#pragma once
// The 64-byte-block hashes MD5, SHA-1 and SHA-256: 32-bit state words compressed block by
// block, closed by 0x80, zeros and the message length in bits. Their traits tell them apart:
//   stateWords     words of state; the digest is all of them, 4 bytes each
//   initialState   the words after a reset
//   bigEndian      the byte order of the length and of the digest's words
//   transform      compresses one 64-byte block into the state
// The members are defined in Oktra_HashBlocks.h and instantiated in each algorithm's source
// file, next to its transform.
//
// Used by one thread at a time. A digest is computed aside from the state: the message stays
// open, and every digest covers all bytes fed since the last reset.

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
    uint64_t processed_ = 0;  // bytes in complete blocks
    uint64_t buffered_ = 0;   // bytes waiting in buffer_, always below the block size
    uint8_t buffer_[64];
    uint32_t state_[Traits::stateWords];
};

}  // namespace Oktra
