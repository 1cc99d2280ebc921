#pragma once
// Reads the "StreamTokenBinary" form from a caller's blob in place, through a "StreamBinary"
// decoder whose offset (token bytes included) is this decoder's. Each read checks the token in
// front of its field and fails, naming both kinds, when another kind was written; an array's
// stored count must equal the count asked for.

#include <memory>

#include "Oktra_StreamBinaryDecoder.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamFields.h"
#include "Oktra_StreamTokenFields.h"

namespace Oktra {

class StreamTokenBinaryDecoder final : public StreamTokenReaderOf<StreamDecoding, StreamBinaryDecoder> {
public:
    // Over a new "StreamBinary" decoder of `blob`, which the caller keeps alive and unchanged.
    static std::shared_ptr<StreamTokenBinaryDecoder> make(const Blob& blob);
    static std::shared_ptr<StreamTokenBinaryDecoder> make(Blob&&) = delete;

    // The array reads, one per kind of the stream's list of array fields; each is written out in
    // the .cpp, so that a count mismatch names its own line.
    OKTRA_STREAM_ARRAY_FIELDS(OKTRA_STREAM_READ_ARRAY_, final)

    const Blob& blob() const final { return inner()->blob(); }
    bool hasMore() const final { return inner()->hasMore(); }
    uint64_t offset() const final { return inner()->offset(); }
    // Bounded as "StreamBinary": below the blob's size.
    void setOffset(uint64_t offset) final { inner()->setOffset(offset); }
    void rewind() final { inner()->rewind(); }

private:
    explicit StreamTokenBinaryDecoder(std::shared_ptr<StreamBinaryDecoder> inner);
};

}  // namespace Oktra
