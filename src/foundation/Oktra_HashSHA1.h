#pragma once
// SHA-1 (FIPS 180-4): the algorithm state and its hasher. Blob ids, commit ids and the digest of a
// set of definitions are SHA-1 digests, and SHA-1 is the hasher used where a caller gives none.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Hashing.h"

namespace Oktra {

// Used by one thread at a time. A digest is computed aside from the state: the message stays
// open, and every digest covers all bytes fed since the last reset.
class SHA1Core {
public:
    static constexpr uint64_t digestSize = 20;
    static constexpr uint64_t blockSize = 64;
    using Digest = std::array<uint8_t, digestSize>;

    SHA1Core() { reset(); }
    void reset();
    void update(const void* data, uint64_t size);
    void digest(uint8_t* out) const;
    Digest digest() const;
    std::string hexdigest() const;
    // reset, update, hexdigest.
    std::string hash(const void* data, uint64_t size);

private:
    static void transform(uint32_t* state, const uint8_t* block);

    uint64_t processed_ = 0;  // bytes in complete blocks
    uint64_t buffered_ = 0;   // bytes waiting in buffer_, always below blockSize
    uint8_t buffer_[blockSize];
    uint32_t state_[5];
};

class HashSHA1 final : public Hashing {
public:
    static std::shared_ptr<HashSHA1> make();
    // The hex digest of one buffer.
    static std::string hash(const void* data, uint64_t size);

    void update(const void* data, uint64_t size) override { core_.update(data, size); }
    void reset() override { core_.reset(); }
    std::string name() const override;
    uint64_t digestSize() const override { return SHA1Core::digestSize; }
    uint64_t blockSize() const override { return SHA1Core::blockSize; }
    std::vector<uint8_t> digest() override;
    std::string hexdigest() override { return core_.hexdigest(); }

private:
    SHA1Core core_;
};

}  // namespace Oktra
