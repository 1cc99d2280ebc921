#pragma once
// Block buffering shared by the block hashes (MD5, SHA-1, SHA-256, SHA-3), and the members of
// MerkleDamgardCore. Included by their source files only: each algorithm instantiates its core
// where its transform is defined, so the transform inlines into the block loop.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "Oktra_Endian.h"
#include "Oktra_MerkleDamgardCore.h"

namespace Oktra {

namespace HashBlocks {

// Appends bytes to a message whose complete blocks are already compressed: tops up the
// partial block first, then compresses whole blocks straight from the caller's memory (no
// copy), and keeps the tail (< blockSize bytes) in the buffer. `compress(const uint8_t*)`
// consumes one block.
template <class Compress>
inline void feed(uint8_t* buffer, uint64_t& buffered, uint64_t& processed, uint64_t blockSize, const uint8_t* data,
                 uint64_t size, Compress&& compress) {
    if (size == 0) return;
    if (buffered > 0) {
        const uint64_t take = std::min(blockSize - buffered, size);
        std::memcpy(buffer + buffered, data, take);
        buffered += take;
        data += take;
        size -= take;
        if (buffered < blockSize) return;
        compress(buffer);
        processed += blockSize;
        buffered = 0;
    }
    while (size >= blockSize) {
        compress(data);
        processed += blockSize;
        data += blockSize;
        size -= blockSize;
    }
    if (size > 0) {
        std::memcpy(buffer, data, size);
        buffered = size;
    }
}

// The closing blocks of a 64-byte-block hash built aside from the state, so that a digest
// leaves the message open: buffered bytes, 0x80, zeros, and the length in bits in the last
// 8 bytes (one block when at most 55 bytes are buffered, else two). Returns the block count.
inline int padMessage(uint8_t (&out)[128], const uint8_t* buffer, uint64_t buffered, uint64_t messageBytes,
                      bool bigEndianLength) {
    const int blocks = buffered <= 55 ? 1 : 2;
    const size_t end = static_cast<size_t>(blocks) * 64;
    std::memcpy(out, buffer, buffered);
    out[buffered] = 0x80;
    std::memset(out + buffered + 1, 0, end - 8 - buffered - 1);
    const uint64_t bits = messageBytes * 8;
    if (bigEndianLength)
        Endian::storeBig(out + end - 8, bits);
    else
        Endian::storeLittle(out + end - 8, bits);
    return blocks;
}

}  // namespace HashBlocks

template <class Traits>
void MerkleDamgardCore<Traits>::reset() {
    processed_ = 0;
    buffered_ = 0;
    std::copy(std::begin(Traits::initialState), std::end(Traits::initialState), state_);
}

template <class Traits>
void MerkleDamgardCore<Traits>::update(const void* data, uint64_t size) {
    HashBlocks::feed(buffer_, buffered_, processed_, MerkleDamgardCore::blockSize, static_cast<const uint8_t*>(data),
                     size, [this](const uint8_t* block) { Traits::transform(state_, block); });
}

template <class Traits>
void MerkleDamgardCore<Traits>::digest(uint8_t* out) const {
    uint8_t padding[128];
    const int blocks = HashBlocks::padMessage(padding, buffer_, buffered_, processed_ + buffered_, Traits::bigEndian);
    uint32_t state[Traits::stateWords];
    std::copy(std::begin(state_), std::end(state_), state);
    for (int i = 0; i < blocks; ++i) Traits::transform(state, padding + 64 * i);
    for (int i = 0; i < Traits::stateWords; ++i) {
        if constexpr (Traits::bigEndian)
            Endian::storeBig(out + 4 * i, state[i]);
        else
            Endian::storeLittle(out + 4 * i, state[i]);
    }
}

}  // namespace Oktra
