#pragma once
// A StreamWriting that writes nowhere: each field goes, in its "StreamBinary" bytes, into a
// hasher. Whatever writes types, values or ids through StreamWriting can thus be digested
// without building the bytes; the runtime ids of types and definitions are made this way.
// Holds no state of its own; one thread at a time, as its hasher.

#include <memory>
#include <string>

#include "Oktra_Hashing.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

class StreamHasher final : public StreamWriting {
public:
    // Throws std::invalid_argument for a null hashing.
    explicit StreamHasher(std::shared_ptr<Hashing> hashing);
    static std::shared_ptr<StreamHasher> make(std::shared_ptr<Hashing> hashing);

    // The hasher fed; the digest is read from it after (or between) writes.
    const std::shared_ptr<Hashing>& hashing() const { return hashing_; }

    // "StreamHasher".
    std::string codecName() const override;

    void writeBool(bool value) override;
    void writeUInt8(uint8_t value) override;
    void writeUInt16(uint16_t value) override;
    void writeUInt32(uint32_t value) override;
    void writeUInt64(uint64_t value) override;
    void writeInt8(int8_t value) override;
    void writeInt16(int16_t value) override;
    void writeInt32(int32_t value) override;
    void writeInt64(int64_t value) override;
    void writeFloat(float value) override;
    void writeDouble(double value) override;
    void writeBlobId(const BlobId& value) override;
    void writeCommitId(const CommitId& value) override;
    void writeUUId(const UUId& value) override;
    void writeString(const std::string& value) override;
    void writeBlob(const Blob& value) override;

    void writeUInt8s(const uint8_t* values, uint64_t count) override;
    void writeUInt16s(const uint16_t* values, uint64_t count) override;
    void writeUInt32s(const uint32_t* values, uint64_t count) override;
    void writeUInt64s(const uint64_t* values, uint64_t count) override;
    void writeInt8s(const int8_t* values, uint64_t count) override;
    void writeInt16s(const int16_t* values, uint64_t count) override;
    void writeInt32s(const int32_t* values, uint64_t count) override;
    void writeInt64s(const int64_t* values, uint64_t count) override;
    void writeFloats(const float* values, uint64_t count) override;
    void writeDoubles(const double* values, uint64_t count) override;

private:
    std::shared_ptr<Hashing> hashing_;
};

}  // namespace Oktra
