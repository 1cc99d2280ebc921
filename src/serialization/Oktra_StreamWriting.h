#pragma once
// The typed field writer every binary form is written through. The stream decides the bytes;
// the code that writes a type or a value never sees them.

#include <cstdint>
#include <string>

#include "Oktra_Blob.h"

namespace Oktra {

class BlobId;
class CommitId;
class UUId;

class StreamWriting {
public:
    virtual ~StreamWriting() = default;
    virtual std::string codecName() const = 0;

    virtual void writeBool(bool value) = 0;
    virtual void writeUInt8(uint8_t value) = 0;
    virtual void writeUInt16(uint16_t value) = 0;
    virtual void writeUInt32(uint32_t value) = 0;
    virtual void writeUInt64(uint64_t value) = 0;
    virtual void writeInt8(int8_t value) = 0;
    virtual void writeInt16(int16_t value) = 0;
    virtual void writeInt32(int32_t value) = 0;
    virtual void writeInt64(int64_t value) = 0;
    virtual void writeFloat(float value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeBlobId(const BlobId& value) = 0;
    virtual void writeCommitId(const CommitId& value) = 0;
    virtual void writeUUId(const UUId& value) = 0;
    virtual void writeString(const std::string& value) = 0;
    virtual void writeBlob(const Blob& value) = 0;

    virtual void writeUInt8s(const uint8_t* values, uint64_t count) = 0;
    virtual void writeUInt16s(const uint16_t* values, uint64_t count) = 0;
    virtual void writeUInt32s(const uint32_t* values, uint64_t count) = 0;
    virtual void writeUInt64s(const uint64_t* values, uint64_t count) = 0;
    virtual void writeInt8s(const int8_t* values, uint64_t count) = 0;
    virtual void writeInt16s(const int16_t* values, uint64_t count) = 0;
    virtual void writeInt32s(const int32_t* values, uint64_t count) = 0;
    virtual void writeInt64s(const int64_t* values, uint64_t count) = 0;
    virtual void writeFloats(const float* values, uint64_t count) = 0;
    virtual void writeDoubles(const double* values, uint64_t count) = 0;
};

}  // namespace Oktra
