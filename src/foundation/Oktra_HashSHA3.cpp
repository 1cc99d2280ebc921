#include "Oktra_HashSHA3.h"

#include <array>
#include <bit>
#include <cstring>

#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_Error.h"
#include "Oktra_HashBlocks.h"
#include "Oktra_HexDigits.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

// The round constants and rotation offsets of Keccak-f[1600], derived at compile time from
// their definitions (the LFSR x^8 + x^6 + x^5 + x^4 + 1 and the (x, y) -> (y, 2x + 3y) walk).
constexpr std::array<uint64_t, 24> makeRoundConstants() {
    std::array<uint64_t, 24> constants{};
    uint8_t lfsr = 1;
    for (int round = 0; round < 24; ++round) {
        for (int j = 0; j < 7; ++j) {
            if (lfsr & 1) constants[round] |= uint64_t{1} << ((1 << j) - 1);
            lfsr = static_cast<uint8_t>((lfsr << 1) ^ ((lfsr & 0x80) ? 0x71 : 0));
        }
    }
    return constants;
}

constexpr std::array<int, 25> makeRotations() {
    std::array<int, 25> rotations{};
    int x = 1, y = 0;
    for (int t = 0; t < 24; ++t) {
        rotations[x + 5 * y] = ((t + 1) * (t + 2) / 2) % 64;
        const int nextY = (2 * x + 3 * y) % 5;
        x = y;
        y = nextY;
    }
    return rotations;
}

constexpr std::array<uint64_t, 24> roundConstants = makeRoundConstants();
constexpr std::array<int, 25> rotations = makeRotations();

void permute(uint64_t* a) {
    uint64_t b[25];
    uint64_t c[5];
    uint64_t d[5];
    for (int round = 0; round < 24; ++round) {
        // theta
#pragma GCC unroll 5
        for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
#pragma GCC unroll 5
        for (int x = 0; x < 5; ++x) d[x] = c[(x + 4) % 5] ^ std::rotl(c[(x + 1) % 5], 1);
#pragma GCC unroll 25
        for (int i = 0; i < 25; ++i) a[i] ^= d[i % 5];
        // rho and pi: lane (x, y) moves to (y, 2x + 3y)
#pragma GCC unroll 25
        for (int i = 0; i < 25; ++i) {
            const int x = i % 5, y = i / 5;
            b[y + 5 * ((2 * x + 3 * y) % 5)] = std::rotl(a[i], rotations[i]);
        }
        // chi
#pragma GCC unroll 25
        for (int i = 0; i < 25; ++i) {
            const int x = i % 5, row = i - x;
            a[i] = b[i] ^ (~b[row + (x + 1) % 5] & b[row + (x + 2) % 5]);
        }
        // iota
        a[0] ^= roundConstants[round];
    }
}

// The state's bit count for a requested one.
int32_t supportedBits(int32_t bits) { return bits == 224 || bits == 384 || bits == 512 ? bits : 256; }

}  // namespace

SHA3Core::SHA3Core(int32_t bits) : bits_(supportedBits(bits)), rate_(200 - 2 * static_cast<uint64_t>(bits_) / 8) {
    reset();
}

void SHA3Core::reset() {
    std::memset(lanes_, 0, sizeof lanes_);
    processed_ = 0;
    buffered_ = 0;
}

void SHA3Core::absorb(uint64_t* lanes, const uint8_t* block, uint64_t rate) {
    for (uint64_t i = 0; i < rate / 8; ++i) lanes[i] ^= Endian::loadLittle<uint64_t>(block + 8 * i);
    permute(lanes);
}

void SHA3Core::update(const void* data, uint64_t size) {
    HashBlocks::feed(buffer_, buffered_, processed_, rate_, static_cast<const uint8_t*>(data), size,
                     [this](const uint8_t* block) { absorb(lanes_, block, rate_); });
}

void SHA3Core::digest(uint8_t* out) const {
    // Domain bits 01, then pad10*1: 0x06 after the message, 0x80 in the last byte of the block
    // (together 0x86 when a single byte is left).
    uint8_t block[maxRate];
    std::memcpy(block, buffer_, buffered_);
    std::memset(block + buffered_, 0, rate_ - buffered_);
    block[buffered_] = 0x06;
    block[rate_ - 1] |= 0x80;
    uint64_t lanes[25];
    std::memcpy(lanes, lanes_, sizeof lanes);
    absorb(lanes, block, rate_);
    const uint64_t size = digestSize();
    for (uint64_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(lanes[i / 8] >> (8 * (i % 8)));
}

std::vector<uint8_t> SHA3Core::digest() const {
    std::vector<uint8_t> out(digestSize());
    digest(out.data());
    return out;
}

std::string SHA3Core::hexdigest() const {
    const std::vector<uint8_t> bytes = digest();
    return hexText(bytes.data(), bytes.size());
}

std::string SHA3Core::hash(const void* data, uint64_t size) {
    reset();
    update(data, size);
    return hexdigest();
}

std::shared_ptr<HashSHA3> HashSHA3::make(uint16_t bits) { return std::make_shared<HashSHA3>(bits); }

std::string HashSHA3::hash(const void* data, uint64_t size, uint16_t bits) { return SHA3Core(bits).hash(data, size); }

std::string HashSHA3::name() const {
    switch (bits_) {
        case 224: return "sha3_224";
        case 256: return "sha3_256";
        case 384: return "sha3_384";
        case 512: return "sha3_512";
    }
    OKTRA_ASSERT(Components::HashSHA3, false);
    return {};
}

uint64_t HashSHA3::blockSize() const {
    switch (bits_) {
        case 224: return 144;
        case 256: return 136;
        case 384: return 104;
        case 512: return 72;
    }
    OKTRA_ASSERT(Components::HashSHA3, false);
    return 0;
}

std::vector<uint8_t> HashSHA3::digest() {
    // The state may run another bit count than the one asked for; the digest goes by the hex
    // digest's length, and the check's text is what callers see of the mismatch.
    const std::string hex = core_.hexdigest();
    const uint16_t _bits = bits_;
    OKTRA_ASSERT(Components::HashSHA3, hex.size() == static_cast<std::size_t>(_bits / 4));
    std::vector<uint8_t> out(hex.size() / 2);
    decodeHexBytes(hex, out.data(), out.size());
    return out;
}

}  // namespace Oktra
