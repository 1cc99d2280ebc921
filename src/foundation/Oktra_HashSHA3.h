#pragma once
// SHA-3 (FIPS 202) of 224, 256, 384 or 512 bits: the algorithm state and its hasher.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Hashing.h"

struct evp_md_ctx_st;

namespace Oktra {

// Keccak-f[1600] sponge with the SHA-3 padding, computed by libcrypto (its permutation is
// assembly). The bit count is fixed when the state is built: 224, 384 and 512 as asked, any
// other count 256. Used by one thread at a time; a digest is computed aside from the state,
// so the message stays open.
class SHA3Core {
public:
    static constexpr uint64_t maxRate = 144;  // the rate of SHA3-224, the largest

    explicit SHA3Core(int32_t bits = 256);
    SHA3Core(const SHA3Core& other);
    SHA3Core& operator=(const SHA3Core& other);
    ~SHA3Core();

    int32_t bits() const { return bits_; }
    // 200 - 2 * bits / 8 bytes: 144, 136, 104 or 72.
    uint64_t rate() const { return 200 - 2 * static_cast<uint64_t>(bits_) / 8; }
    uint64_t digestSize() const { return static_cast<uint64_t>(bits_) / 8; }

    void reset();
    void update(const void* data, uint64_t size);
    // Writes digestSize() bytes.
    void digest(uint8_t* out) const;
    std::vector<uint8_t> digest() const;
    std::string hexdigest() const;
    // reset, update, hexdigest.
    std::string hash(const void* data, uint64_t size);

    // Makes the calling thread's closing context and registers its release at the thread's
    // end, as the first digest would; std::bad_alloc when memory is short.
    static void prepareThread();

private:
    int32_t bits_;
    evp_md_ctx_st* context_;  // libcrypto's, owned
};

// Keeps the bit count asked of make apart from its state's. For 224, 256, 384 and 512 the two
// agree. For any other count the state runs SHA3-256: update, reset and hexdigest work on it,
// digestSize is the count / 8, and name, blockSize and digest fail with an assertion error
// (component "Oktra.HashSHA3"); a failure changes nothing.
class HashSHA3 final : public Hashing {
public:
    explicit HashSHA3(uint16_t bits) : core_(bits), bits_(bits) {}
    static std::shared_ptr<HashSHA3> make(uint16_t bits);
    // The hex digest of one buffer; a bit count other than the four gives the SHA3-256 digest.
    static std::string hash(const void* data, uint64_t size, uint16_t bits);

    uint16_t bits() const { return bits_; }

    void update(const void* data, uint64_t size) override { core_.update(data, size); }
    void reset() override { core_.reset(); }
    std::string name() const override;
    uint64_t digestSize() const override { return bits_ / 8; }
    uint64_t blockSize() const override;
    std::vector<uint8_t> digest() override;
    std::string hexdigest() override { return core_.hexdigest(); }

private:
    SHA3Core core_;
    uint16_t bits_;
};

}  // namespace Oktra
