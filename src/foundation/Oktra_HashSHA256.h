#pragma once
// SHA-256 (FIPS 180-4): the algorithm state and its hasher.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Hashing.h"

namespace Oktra {

// Used by one thread at a time. A digest is computed aside from the state: the message stays
// open, and every digest covers all bytes fed since the last reset.
class SHA256Core {
public:
    static constexpr uint64_t digestSize = 32;
    static constexpr uint64_t blockSize = 64;
    using Digest = std::array<uint8_t, digestSize>;

    SHA256Core() { reset(); }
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
    uint32_t state_[8];
};

class HashSHA256 final : public Hashing {
public:
    static std::shared_ptr<HashSHA256> make();
    // The hex digest of one buffer.
    static std::string hash(const void* data, uint64_t size);

    void update(const void* data, uint64_t size) override { core_.update(data, size); }
    void reset() override { core_.reset(); }
    std::string name() const override;
    uint64_t digestSize() const override { return SHA256Core::digestSize; }
    uint64_t blockSize() const override { return SHA256Core::blockSize; }
    std::vector<uint8_t> digest() override;
    std::string hexdigest() override { return core_.hexdigest(); }

private:
    SHA256Core core_;
};

}  // namespace Oktra
