#pragma once
// The byte-buffer routines under the blob encoders, decoders, sources and sinks.

#include <cstdint>
#include <cstring>

#include "Oktra_Blob.h"

namespace Oktra {

// Appends `count` bytes, the blob growing geometrically as a byte vector does.
inline void appendBytes(Blob& blob, const void* source, uint64_t count) {
    if (count == 0) return;
    const auto* bytes = static_cast<const uint8_t*>(source);
    blob.insert(blob.end(), bytes, bytes + count);
}

// Makes room for `count` more bytes at once; a count beyond what a blob can hold is left to the
// appends, which refuse it as ever.
inline void reserveBytes(Blob& blob, uint64_t count) {
    if (count > blob.max_size() - blob.size()) return;
    blob.reserve(blob.size() + count);
}

// Copies `count` bytes from the blob at `offset`; the caller has checked the bounds.
inline void copyBytesAt(const Blob& blob, void* destination, uint64_t count, uint64_t offset) {
    if (count == 0) return;
    std::memcpy(destination, blob.data() + offset, count);
}

}  // namespace Oktra
