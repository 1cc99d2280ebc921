#pragma once
// CRC-32 (reflected polynomial 0xEDB88320, register starting all ones, final inversion): the
// algorithm state and its hasher. The digest is the CRC's 4 bytes, most significant first.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Hashing.h"

namespace Oktra {

// The finished CRC of everything fed since the last reset. Inverting before and after each
// update keeps the stored value final, so any split of the message gives the same CRC.
class CRC32Core {
public:
    static constexpr uint64_t digestSize = 4;
    static constexpr uint64_t blockSize = 1;
    using Digest = std::array<uint8_t, digestSize>;

    CRC32Core() = default;
    void reset() { value_ = 0; }
    void update(const void* data, uint64_t size);
    uint32_t value() const { return value_; }
    void digest(uint8_t* out) const;
    Digest digest() const;
    std::string hexdigest() const;
    // reset, update, hexdigest.
    std::string hash(const void* data, uint64_t size);

private:
    uint32_t value_ = 0;
};

class HashCRC32 final : public Hashing {
public:
    static std::shared_ptr<HashCRC32> make();
    // The hex digest of one buffer.
    static std::string hash(const void* data, uint64_t size);

    void update(const void* data, uint64_t size) override { core_.update(data, size); }
    void reset() override { core_.reset(); }
    std::string name() const override;
    uint64_t digestSize() const override { return CRC32Core::digestSize; }
    uint64_t blockSize() const override { return CRC32Core::blockSize; }
    std::vector<uint8_t> digest() override;
    std::string hexdigest() override { return core_.hexdigest(); }

private:
    CRC32Core core_;
};

}  // namespace Oktra
