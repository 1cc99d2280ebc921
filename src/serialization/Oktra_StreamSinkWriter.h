#pragma once
// The body shared by the "StreamBinary" and "StreamRaw" writers over a byte sink: the one
// "StreamBinary" field encoding, with the sink's `write` under it. They differ in how an array
// goes down: element by element (binary: a sink that fills up keeps the elements before) or as
// one block (raw: all or nothing). The writer keeps no state of its own, so it can go on after a
// failure of the sink; where the sink then stands is the sink's business.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_StreamRawWriting.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

template <bool wholeArrays>
class StreamSinkWriter : public StreamWriting {
public:
    StreamSinkWriter(const StreamSinkWriter&) = delete;
    StreamSinkWriter& operator=(const StreamSinkWriter&) = delete;

    void writeBool(bool value) final;
    void writeUInt8(uint8_t value) final;
    void writeUInt16(uint16_t value) final;
    void writeUInt32(uint32_t value) final;
    void writeUInt64(uint64_t value) final;
    void writeInt8(int8_t value) final;
    void writeInt16(int16_t value) final;
    void writeInt32(int32_t value) final;
    void writeInt64(int64_t value) final;
    void writeFloat(float value) final;
    void writeDouble(double value) final;
    void writeBlobId(const BlobId& value) final;
    void writeCommitId(const CommitId& value) final;
    void writeUUId(const UUId& value) final;
    void writeString(const std::string& value) final;
    void writeBlob(const Blob& value) final;

    void writeUInt8s(const uint8_t* values, uint64_t count) final;
    void writeUInt16s(const uint16_t* values, uint64_t count) final;
    void writeUInt32s(const uint32_t* values, uint64_t count) final;
    void writeUInt64s(const uint64_t* values, uint64_t count) final;
    void writeInt8s(const int8_t* values, uint64_t count) final;
    void writeInt16s(const int16_t* values, uint64_t count) final;
    void writeInt32s(const int32_t* values, uint64_t count) final;
    void writeInt64s(const int64_t* values, uint64_t count) final;
    void writeFloats(const float* values, uint64_t count) final;
    void writeDoubles(const double* values, uint64_t count) final;

    const std::shared_ptr<StreamRawWriting>& sink() const { return sink_; }

protected:
    explicit StreamSinkWriter(std::shared_ptr<StreamRawWriting> sink);

private:
    std::shared_ptr<StreamRawWriting> sink_;
};

extern template class StreamSinkWriter<false>;
extern template class StreamSinkWriter<true>;

}  // namespace Oktra
