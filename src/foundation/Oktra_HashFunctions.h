#pragma once
// The small non-cryptographic hashes behind hashed containers. Their results are observable
// (Python's hash of values, the order of hashed sets), so the constants are fixed:
// 64-bit FNV-1a for scalars and UUIds, and one fold step shared by containers (over their
// elements' hashes) and by blobs and 20-byte ids (over their bytes).

#include <cstddef>
#include <cstdint>

namespace Oktra {

constexpr uint64_t fnv1aOffsetBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t fnv1aPrime = 0x100000001b3ULL;
constexpr uint64_t hashFoldConstant = 0x9e3779b97f4a7c15ULL;

inline uint64_t fnv1a64(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t h = fnv1aOffsetBasis;
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= fnv1aPrime;
    }
    return h;
}

// h ^= x + (h << 6) + (h >> 2) + 0x9e3779b97f4a7c15, in wrapping unsigned arithmetic.
constexpr uint64_t hashFold(uint64_t h, uint64_t x) {
    return h ^ (x + (h << 6) + (h >> 2) + hashFoldConstant);
}

// The fold over bytes from 0: the hash of blobs, blob ids and commit ids.
inline uint64_t hashFoldBytes(const uint8_t* bytes, size_t size) {
    uint64_t h = 0;
    for (size_t i = 0; i < size; ++i) h = hashFold(h, bytes[i]);
    return h;
}

}  // namespace Oktra
