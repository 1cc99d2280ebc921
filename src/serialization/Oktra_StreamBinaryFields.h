#pragma once
// The "StreamBinary" field encoding, written once for every writer of that form: the binary
// writer over byte sinks, the binary encoder and the StreamHasher, which feeds the same bytes
// into a digest. Runtime ids are digests of these bytes, so they are a stored data format.
//
//   bool, 8-bit integers   1 byte (a bool as 0 or 1)
//   16/32/64-bit integers  2/4/8 bytes, least significant first
//   float, double          their IEEE-754 bits, unchanged, least significant byte first
//   BlobId, CommitId       the 20 digest bytes in order
//   UUId                   its 16 bytes in byte form (UUId::bytes)
//   string                 UInt64 byte count, then the bytes; every byte, an embedded NUL too
//   blob                   UInt64 size, then the bytes
//   arrays                 the elements back to back, each as its scalar; no count
//
// A sink has `void write(const void* data, uint64_t size)` and `static constexpr bool
// wholeArrays`: true when one call may carry a whole array (a hasher, to which only the bytes
// matter), false when each element must be its own call (a sink that can fail part way, where
// the elements before the failure stay written).

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "Oktra_Blob.h"
#include "Oktra_BlobBytes.h"
#include "Oktra_DigestId.h"
#include "Oktra_Endian.h"
#include "Oktra_UUId.h"

namespace Oktra {

template <class Sink>
class StreamBinaryFieldWriter {
public:
    using DigestBytes = std::array<uint8_t, 20>;

    explicit StreamBinaryFieldWriter(Sink sink) : sink_(std::move(sink)) {}
    Sink& sink() { return sink_; }

    void writeBool(bool value) {
        const uint8_t byte = value ? 1 : 0;
        sink_.write(&byte, 1);
    }
    void writeUInt8(uint8_t value) { writeScalar(value); }
    void writeUInt16(uint16_t value) { writeScalar(value); }
    void writeUInt32(uint32_t value) { writeScalar(value); }
    void writeUInt64(uint64_t value) { writeScalar(value); }
    void writeInt8(int8_t value) { writeScalar(value); }
    void writeInt16(int16_t value) { writeScalar(value); }
    void writeInt32(int32_t value) { writeScalar(value); }
    void writeInt64(int64_t value) { writeScalar(value); }
    void writeFloat(float value) { writeScalar(value); }
    void writeDouble(double value) { writeScalar(value); }
    // The 20 bytes of a BlobId or a CommitId.
    void writeDigest(const DigestBytes& digest) { sink_.write(digest.data(), digest.size()); }
    void writeBlobId(const DigestId& value) { writeDigest(value.bytes()); }
    void writeCommitId(const DigestId& value) { writeDigest(value.bytes()); }
    void writeUUId(const UUId& value) {
        const UUId::Bytes bytes = value.bytes();
        sink_.write(bytes.data(), bytes.size());
    }
    void writeString(const std::string& value) {
        writeUInt64(value.size());
        if (!value.empty()) sink_.write(value.data(), value.size());
    }
    void writeBlob(const Blob& value) {
        writeUInt64(value.size());
        sink_.write(value.data(), value.size());
    }

    template <class T>
    void writeArray(const T* values, uint64_t count) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if constexpr (Sink::wholeArrays && (Endian::hostIsLittle || sizeof(T) == 1)) {
            // In memory the elements already are their encoding.
            if (count > 0) sink_.write(values, count * sizeof(T));
        } else {
            for (uint64_t i = 0; i < count; ++i) writeScalar(values[i]);
        }
    }

private:
    template <class T>
    void writeScalar(T value) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if constexpr (sizeof(T) == 1) {
            sink_.write(&value, 1);
        } else if constexpr (std::is_floating_point_v<T>) {
            using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
            writeScalar(std::bit_cast<Bits>(value));
        } else {
            uint8_t bytes[sizeof(T)];
            Endian::storeLittle(bytes, static_cast<std::make_unsigned_t<T>>(value));
            sink_.write(bytes, sizeof bytes);
        }
    }

    Sink sink_;
};

// The sink of a blob being built: appending cannot fail part way, so an array goes in as one
// block.
struct BlobAppender {
    static constexpr bool wholeArrays = true;
    Blob& blob;
    void write(const void* data, uint64_t size) { appendBytes(blob, data, size); }
};

}  // namespace Oktra
