#include "Oktra_HashSHA1.h"

#include <bit>

#include "Oktra_HashBlocks.h"

namespace Oktra {

namespace {

constexpr uint32_t choose(uint32_t b, uint32_t c, uint32_t d) { return d ^ (b & (c ^ d)); }
constexpr uint32_t parity(uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }
constexpr uint32_t majority(uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (d & (b | c)); }

// Word t of the message schedule, kept in a ring of the last 16 words.
inline uint32_t schedule(uint32_t* w, int t) {
    if (t < 16) return w[t];
    return w[t & 15] = std::rotl(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
}

// One round with the roles of the five words passed in rotated order instead of moving them.
#define OKTRA_SHA1_ROUND(a, b, c, d, e, f, k, t)                 \
    e += std::rotl(a, 5) + f(b, c, d) + (k) + schedule(w, (t)); \
    b = std::rotl(b, 30);

#define OKTRA_SHA1_FIVE(f, k, t)                   \
    OKTRA_SHA1_ROUND(a, b, c, d, e, f, k, (t))     \
    OKTRA_SHA1_ROUND(e, a, b, c, d, f, k, (t) + 1) \
    OKTRA_SHA1_ROUND(d, e, a, b, c, f, k, (t) + 2) \
    OKTRA_SHA1_ROUND(c, d, e, a, b, f, k, (t) + 3) \
    OKTRA_SHA1_ROUND(b, c, d, e, a, f, k, (t) + 4)

}  // namespace

void SHA1Traits::transform(uint32_t* state, const uint8_t* block) {
    uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = Endian::loadBig<uint32_t>(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];

    for (int t = 0; t < 20; t += 5) { OKTRA_SHA1_FIVE(choose, 0x5a827999u, t) }
    for (int t = 20; t < 40; t += 5) { OKTRA_SHA1_FIVE(parity, 0x6ed9eba1u, t) }
    for (int t = 40; t < 60; t += 5) { OKTRA_SHA1_FIVE(majority, 0x8f1bbcdcu, t) }
    for (int t = 60; t < 80; t += 5) { OKTRA_SHA1_FIVE(parity, 0xca62c1d6u, t) }

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

#undef OKTRA_SHA1_FIVE
#undef OKTRA_SHA1_ROUND

template class MerkleDamgardCore<SHA1Traits>;

}  // namespace Oktra
