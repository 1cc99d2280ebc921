#pragma once
// CRC-32 (reflected polynomial 0xEDB88320, register starting all ones, final inversion): the
// algorithm state and its hasher. The digest is the CRC's 4 bytes, most significant first.

#include <cstdint>

#include "Oktra_CoreHasher.h"
#include "Oktra_HashCore.h"

namespace Oktra {

// The finished CRC of everything fed since the last reset. Inverting before and after each
// update keeps the stored value final, so any split of the message gives the same CRC.
class CRC32Core final : public HashCore<CRC32Core, 4, 1> {
public:
    using HashCore::digest;

    CRC32Core() = default;
    void reset() { value_ = 0; }
    void update(const void* data, uint64_t size);
    // Whether long inputs are folded with carry-less multiplication (else zlib does all).
    static bool accelerated();
    uint32_t value() const { return value_; }
    void digest(uint8_t* out) const;

private:
    uint32_t value_ = 0;
};

class HashCRC32 final : public CoreHasher<HashCRC32, CRC32Core> {
public:
    static constexpr const char* algorithm = "crc32";
};

}  // namespace Oktra
