#pragma once
// Block buffering shared by the block hashes (MD5, SHA-1, SHA-256, SHA-3). Included by their
// source files only.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Oktra_Endian.h"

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

}  // namespace Oktra
