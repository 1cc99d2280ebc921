#pragma once
// The body shared by the "StreamBinary" and "StreamRaw" readers over a byte source. The source
// reports the end of data; the reader checks nothing itself. They differ in how an array comes
// up: element by element (binary: the elements before a short one are stored) or as one block
// (raw). A string or blob is read in bounded pieces, so a stored length larger than the data
// fails in the source before it can make the reader allocate it.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_StreamRawReading.h"
#include "Oktra_StreamReading.h"

namespace Oktra {

template <bool wholeArrays>
class StreamSourceReader : public StreamReading {
public:
    StreamSourceReader(const StreamSourceReader&) = delete;
    StreamSourceReader& operator=(const StreamSourceReader&) = delete;

    bool readBool() final;
    uint8_t readUInt8() final;
    uint16_t readUInt16() final;
    uint32_t readUInt32() final;
    uint64_t readUInt64() final;
    int8_t readInt8() final;
    int16_t readInt16() final;
    int32_t readInt32() final;
    int64_t readInt64() final;
    float readFloat() final;
    double readDouble() final;
    BlobId readBlobId() final;
    CommitId readCommitId() final;
    UUId readUUId() final;
    std::string readString() final;
    Blob readBlob() final;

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

    void read(uint8_t* bytes, uint64_t count) final;

    const std::shared_ptr<StreamRawReading>& source() const { return source_; }

protected:
    explicit StreamSourceReader(std::shared_ptr<StreamRawReading> source);

private:
    template <class T>
    T readScalar();
    template <class T>
    void readArray(T* values, uint64_t count);
    template <class Bytes>
    Bytes readSized();

    std::shared_ptr<StreamRawReading> source_;
};

extern template class StreamSourceReader<false>;
extern template class StreamSourceReader<true>;

}  // namespace Oktra
