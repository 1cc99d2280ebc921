/*
 * Collects the bytes a value writer emits in one growing vector and supplies small builders for
 * the bytes a test expects. The typed write calls funnel into two private helpers: numbers are
 * split byte by byte, while ids and the contents of strings and blobs are copied as they are.
 * `written` drives a value through a new recorder, holds both stream encoders to the same bytes,
 * and returns them. A test then compares that result with a `concat` of `le` and `text` parts.
 */
#pragma once
// A StreamWriting that spells out the "StreamBinary" bytes of every field by hand (little-endian,
// strings and blobs after a 64-bit count, arrays without one), so that tests compare the value
// writer against bytes built independently of the runtime's own encoders.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_Codec.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_UUId.h"
#include "Oktra_Value.h"
#include "Oktra_ValueWriter.h"

namespace ValueTest {

class ByteRecorder : public Oktra::StreamWriting {
public:
    // Grows with each write and is never cleared, so a recorder used for two values would hold
    // both, one after the other.
    std::vector<uint8_t> bytes;

    std::string codecName() const override { return "StreamBinary"; }
    void writeBool(bool value) override { little(value ? 1 : 0, 1); }
    void writeUInt8(uint8_t value) override { little(value, 1); }
    void writeUInt16(uint16_t value) override { little(value, 2); }
    void writeUInt32(uint32_t value) override { little(value, 4); }
    void writeUInt64(uint64_t value) override { little(value, 8); }
    // The cast to the unsigned type of the same width keeps the two's complement bits: -1 becomes
    // 0xFF.
    void writeInt8(int8_t value) override { little(static_cast<uint8_t>(value), 1); }
    void writeInt16(int16_t value) override { little(static_cast<uint16_t>(value), 2); }
    void writeInt32(int32_t value) override { little(static_cast<uint32_t>(value), 4); }
    void writeInt64(int64_t value) override { little(static_cast<uint64_t>(value), 8); }
    // Takes the bit pattern, not the numeric value: 1.0f is 0x3F800000 and is recorded as 00 00 80
    // 3F.
    void writeFloat(float value) override { little(std::bit_cast<uint32_t>(value), 4); }
    void writeDouble(double value) override { little(std::bit_cast<uint64_t>(value), 8); }
    // Ids have a fixed length, so no count goes before them.
    void writeBlobId(const Oktra::BlobId& value) override { append(value.bytes().data(), 20); }
    void writeCommitId(const Oktra::CommitId& value) override { append(value.bytes().data(), 20); }
    void writeUUId(const Oktra::UUId& value) override { append(value.bytes().data(), 16); }
    void writeString(const std::string& value) override {
        // Counts bytes, not characters; an empty string is eight zero bytes and nothing more.
        little(value.size(), 8);
        append(reinterpret_cast<const uint8_t*>(value.data()), value.size());
    }
    void writeBlob(const Oktra::Blob& value) override {
        little(value.size(), 8);
        append(value.data(), value.size());
    }
    // `n` bounds the loop and is not recorded, so an empty array leaves no trace in the bytes.
    void writeUInt8s(const uint8_t* v, uint64_t n) override { each(v, n, 1); }
    void writeUInt16s(const uint16_t* v, uint64_t n) override { each(v, n, 2); }
    void writeUInt32s(const uint32_t* v, uint64_t n) override { each(v, n, 4); }
    void writeUInt64s(const uint64_t* v, uint64_t n) override { each(v, n, 8); }
    void writeInt8s(const int8_t* v, uint64_t n) override { each(v, n, 1); }
    void writeInt16s(const int16_t* v, uint64_t n) override { each(v, n, 2); }
    void writeInt32s(const int32_t* v, uint64_t n) override { each(v, n, 4); }
    void writeInt64s(const int64_t* v, uint64_t n) override { each(v, n, 8); }
    // Cannot go through `each`, whose cast to an integer would turn 1.5 into 1.
    void writeFloats(const float* v, uint64_t n) override {
        for (uint64_t i = 0; i < n; ++i) writeFloat(v[i]);
    }
    void writeDoubles(const double* v, uint64_t n) override {
        for (uint64_t i = 0; i < n; ++i) writeDouble(v[i]);
    }

private:
    // Emits the lowest byte first and drops whatever lies above `size` bytes: 0x0102 with size 2
    // gives 02 01. `size` must not exceed 8, since a shift by 64 bits is undefined.
    void little(uint64_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void append(const uint8_t* data, size_t size) { bytes.insert(bytes.end(), data, data + size); }
    template <class T>
    void each(const T* values, uint64_t count, int size) {
        // A negative element is sign-extended to 64 bits, but its low `size` bytes are those of
        // the single-value writer: int16 -2 gives FE FF either way.
        for (uint64_t i = 0; i < count; ++i) little(static_cast<uint64_t>(values[i]), size);
    }
};

// The value writer's bytes through the recorder, which must be those the "StreamBinary" and
// "StreamRaw" encoders give: they append the same field form to their blob without a virtual
// call per field.
inline std::vector<uint8_t> written(const std::shared_ptr<Oktra::Value>& value) {
    auto recorder = std::make_shared<ByteRecorder>();
    Oktra::ValueWriter::write(value, recorder);
    // A mismatch is reported with the codec's name and the loop goes on; a fatal ASSERT would not
    // compile in a function that returns a value.
    for (const char* codec : {"StreamBinary", "StreamRaw"})
        EXPECT_EQ(Oktra::ValueWriter::encode(value, Oktra::Codec::check(codec)), recorder->bytes) << codec;
    return recorder->bytes;
}

// Little-endian bytes of a number, for building expected forms.
inline std::vector<uint8_t> le(uint64_t value, int size) {
    // A negative argument wraps to 64 bits first, so le(-1, 4) gives four 0xFF bytes.
    std::vector<uint8_t> out;
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return out;
}

// Expected form of a string field: "ab" gives 02, seven zero bytes, then 61 62.
inline std::vector<uint8_t> text(const std::string& s) {
    std::vector<uint8_t> out = le(s.size(), 8);
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

inline std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace ValueTest
