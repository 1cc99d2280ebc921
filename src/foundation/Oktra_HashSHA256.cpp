#include "Oktra_HashSHA256.h"

#include <bit>

#include "Oktra_HashBlocks.h"

namespace Oktra {

namespace {

constexpr uint32_t roundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t bigSigma0(uint32_t x) { return std::rotr(x, 2) ^ std::rotr(x, 13) ^ std::rotr(x, 22); }
constexpr uint32_t bigSigma1(uint32_t x) { return std::rotr(x, 6) ^ std::rotr(x, 11) ^ std::rotr(x, 25); }
constexpr uint32_t smallSigma0(uint32_t x) { return std::rotr(x, 7) ^ std::rotr(x, 18) ^ (x >> 3); }
constexpr uint32_t smallSigma1(uint32_t x) { return std::rotr(x, 17) ^ std::rotr(x, 19) ^ (x >> 10); }
constexpr uint32_t choose(uint32_t e, uint32_t f, uint32_t g) { return g ^ (e & (f ^ g)); }
constexpr uint32_t majority(uint32_t a, uint32_t b, uint32_t c) { return (a & b) | (c & (a | b)); }

// One round with the roles of the eight words passed in rotated order instead of moving them.
#define OKTRA_SHA256_ROUND(a, b, c, d, e, f, g, h, i)                                         \
    {                                                                                         \
        const uint32_t t1 = h + bigSigma1(e) + choose(e, f, g) + roundConstants[i] + w[i]; \
        const uint32_t t2 = bigSigma0(a) + majority(a, b, c);                              \
        d += t1;                                                                              \
        h = t1 + t2;                                                                          \
    }

}  // namespace

void SHA256Traits::transform(uint32_t* state, const uint8_t* block) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = Endian::loadBig<uint32_t>(block + 4 * i);
    for (int i = 16; i < 64; ++i) w[i] = smallSigma1(w[i - 2]) + w[i - 7] + smallSigma0(w[i - 15]) + w[i - 16];

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; i += 8) {
        OKTRA_SHA256_ROUND(a, b, c, d, e, f, g, h, i)
        OKTRA_SHA256_ROUND(h, a, b, c, d, e, f, g, i + 1)
        OKTRA_SHA256_ROUND(g, h, a, b, c, d, e, f, i + 2)
        OKTRA_SHA256_ROUND(f, g, h, a, b, c, d, e, i + 3)
        OKTRA_SHA256_ROUND(e, f, g, h, a, b, c, d, i + 4)
        OKTRA_SHA256_ROUND(d, e, f, g, h, a, b, c, i + 5)
        OKTRA_SHA256_ROUND(c, d, e, f, g, h, a, b, i + 6)
        OKTRA_SHA256_ROUND(b, c, d, e, f, g, h, a, i + 7)
    }

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

#undef OKTRA_SHA256_ROUND

template class MerkleDamgardCore<SHA256Traits>;

}  // namespace Oktra
