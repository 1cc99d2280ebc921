#pragma once
// The typed field reader every binary form is read through, the mirror of `StreamWriting`: a
// reader asks for exactly the kinds, in exactly the order, that the writer wrote. Only
// "StreamTokenBinary" can tell that it was asked for the wrong kind; the other forms carry no
// kinds and would misread.
//
// Array reads fill `count` elements of the caller's buffer; "StreamBinary" and "StreamRaw" store
// no count, so both sides must know it. `read` takes raw bytes with no framing at all.

#include <cstdint>
#include <string>

#include "Oktra_Blob.h"

namespace Oktra {

class BlobId;
class CommitId;
class UUId;

class StreamReading {
public:
    virtual ~StreamReading() = default;
    virtual std::string codecName() const = 0;

    virtual bool readBool() = 0;
    virtual uint8_t readUInt8() = 0;
    virtual uint16_t readUInt16() = 0;
    virtual uint32_t readUInt32() = 0;
    virtual uint64_t readUInt64() = 0;
    virtual int8_t readInt8() = 0;
    virtual int16_t readInt16() = 0;
    virtual int32_t readInt32() = 0;
    virtual int64_t readInt64() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;
    virtual BlobId readBlobId() = 0;
    virtual CommitId readCommitId() = 0;
    virtual UUId readUUId() = 0;
    virtual std::string readString() = 0;
    virtual Blob readBlob() = 0;

    virtual void readUInt8s(uint8_t* values, uint64_t count) = 0;
    virtual void readUInt16s(uint16_t* values, uint64_t count) = 0;
    virtual void readUInt32s(uint32_t* values, uint64_t count) = 0;
    virtual void readUInt64s(uint64_t* values, uint64_t count) = 0;
    virtual void readInt8s(int8_t* values, uint64_t count) = 0;
    virtual void readInt16s(int16_t* values, uint64_t count) = 0;
    virtual void readInt32s(int32_t* values, uint64_t count) = 0;
    virtual void readInt64s(int64_t* values, uint64_t count) = 0;
    virtual void readFloats(float* values, uint64_t count) = 0;
    virtual void readDoubles(double* values, uint64_t count) = 0;

    // Exactly `count` bytes as they lie, without length or token.
    virtual void read(uint8_t* bytes, uint64_t count) = 0;
};

}  // namespace Oktra
