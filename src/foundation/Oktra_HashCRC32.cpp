#include "Oktra_HashCRC32.h"

#include <zlib.h>

#include "Oktra_Endian.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Oktra {

namespace {

#if defined(__x86_64__)

#define OKTRA_CRC_TARGET __attribute__((target("pclmul,sse4.1")))

OKTRA_CRC_TARGET inline __m128i load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// x carried 128 bits further (by the distance k stands for), plus the next block.
OKTRA_CRC_TARGET inline __m128i fold(__m128i x, __m128i k, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// Carry-less multiplication folds 64 bytes per step (four 128-bit lanes), then reduces to 32
// bits by Barrett reduction; the constants are the powers of x modulo the reflected polynomial
// that the folding distances need. Takes and returns the register (not inverted), whole
// 16-byte blocks, at least 64 bytes.
OKTRA_CRC_TARGET uint32_t foldBlocks(const uint8_t* data, uint64_t size, uint32_t crc) {
    alignas(16) static const uint64_t k1k2[] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static const uint64_t k3k4[] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static const uint64_t k5k0[] = {0x0163cd6124, 0x0000000000};
    alignas(16) static const uint64_t poly[] = {0x01db710641, 0x01f7011641};
    __m128i x1 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(data + 16), x3 = load(data + 32), x4 = load(data + 48);
    data += 64;
    size -= 64;
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    for (; size >= 64; data += 64, size -= 64) {
        x1 = fold(x1, k, load(data));
        x2 = fold(x2, k, load(data + 16));
        x3 = fold(x3, k, load(data + 32));
        x4 = fold(x4, k, load(data + 48));
    }
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    x1 = fold(x1, k, x2);
    x1 = fold(x1, k, x3);
    x1 = fold(x1, k, x4);
    for (; size >= 16; data += 16, size -= 16) x1 = fold(x1, k, load(data));

    // 128 bits to 64, then to 32.
    const __m128i mask = _mm_setr_epi32(~0, 0, ~0, 0);
    __m128i x2r = _mm_clmulepi64_si128(x1, k, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2r);
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2r = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask), k, 0x00), x2r);
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2r = _mm_clmulepi64_si128(_mm_and_si128(x1, mask), k, 0x10);
    x2r = _mm_clmulepi64_si128(_mm_and_si128(x2r, mask), k, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x2r), 1));
}

#undef OKTRA_CRC_TARGET

const bool folding = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");

#else

const bool folding = false;

#endif

}  // namespace

bool CRC32Core::accelerated() {
    return folding;
}

// Whole 16-byte blocks of 64 bytes and more are folded with carry-less multiplication where
// the processor has it; the rest, and every input elsewhere, goes through zlib's CRC-32 (the
// same CRC), which takes and returns the finished value as value_ is kept. A null buffer asks
// zlib for the initial value, so nothing to add is not passed on.
void CRC32Core::update(const void* data, uint64_t size) {
    if (size == 0) return;
    const auto* bytes = static_cast<const uint8_t*>(data);
#if defined(__x86_64__)
    if (folding && size >= 64) {
        const uint64_t blocks = size & ~uint64_t{15};
        value_ = ~foldBlocks(bytes, blocks, ~value_);
        bytes += blocks;
        size -= blocks;
        if (size == 0) return;
    }
#endif
    value_ = static_cast<uint32_t>(crc32_z(value_, bytes, size));
}

void CRC32Core::digest(uint8_t* out) const {
    Endian::storeBig(out, value_);
}

}  // namespace Oktra
