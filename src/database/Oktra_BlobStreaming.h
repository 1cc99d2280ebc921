#pragma once
// The client side of a blob upload in pieces, the same over every driver that stores streams
// (a database, a commit database, local or remote): the bytes are written at the stream's
// offset and hashed as they pass; a failed piece or close drops the stored rows.

#include <cstdint>
#include <memory>

#include "Oktra_BlobStream.h"

namespace Oktra::BlobStreaming {

template <typename Driver>
std::shared_ptr<BlobStream> create(Driver& driver, const BlobLayout& layout, uint64_t size) {
    const UUId streamId = driver.blobStreamCreate(layout, size);
    return BlobStream::make(streamId, layout, size);
}

template <typename Driver>
void append(Driver& driver, BlobStream& stream, const void* bytes, uint64_t size) {
    try {
        driver.blobStreamWrite(stream.streamId(), bytes, size, stream.offset());
        stream.append(bytes, size);
    } catch (...) {
        stream.abandon();
        driver.blobStreamDelete(stream.streamId());
        throw;
    }
}

template <typename Driver>
BlobId close(Driver& driver, BlobStream& stream) {
    try {
        stream.close();
        const BlobId blobId = stream.blobId();
        driver.blobStreamClose(stream.streamId(), blobId);
        return blobId;
    } catch (...) {
        driver.blobStreamDelete(stream.streamId());
        throw;
    }
}

}  // namespace Oktra::BlobStreaming
