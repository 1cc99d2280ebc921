#pragma once
// Reads the "StreamTokenBinary" form from a caller's blob in place, through a "StreamBinary"
// decoder whose offset (token bytes included) is this decoder's. Each read checks the token in
// front of its field and fails, naming both kinds, when another kind was written; an array's
// stored count must equal the count asked for.

#include <memory>

#include "Oktra_StreamBinaryDecoder.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamTokenFields.h"

namespace Oktra {

class StreamTokenBinaryDecoder final : public StreamTokenReaderOf<StreamDecoding, StreamBinaryDecoder> {
public:
    // Over a new "StreamBinary" decoder of `blob`, which the caller keeps alive and unchanged.
    static std::shared_ptr<StreamTokenBinaryDecoder> make(const Blob& blob);
    static std::shared_ptr<StreamTokenBinaryDecoder> make(Blob&&) = delete;

    void readUInt8s(uint8_t* values, uint64_t count) final;
    void readUInt16s(uint16_t* values, uint64_t count) final;
    void readUInt32s(uint32_t* values, uint64_t count) final;
    void readUInt64s(uint64_t* values, uint64_t count) final;
    void readInt8s(int8_t* values, uint64_t count) final;
    void readInt16s(int16_t* values, uint64_t count) final;
    void readInt32s(int32_t* values, uint64_t count) final;
    void readInt64s(int64_t* values, uint64_t count) final;
    void readFloats(float* values, uint64_t count) final;
    void readDoubles(double* values, uint64_t count) final;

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
