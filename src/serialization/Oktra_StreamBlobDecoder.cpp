/*
 * Decodes fields from a borrowed blob by moving a single offset forward. The public reads go
 * through take, which checks the remaining bytes, advances the offset and lends a pointer into the
 * blob; the scalar and array helpers then turn those bytes into values. The Format decides the
 * error texts, the treatment of arrays that do not fit and the bound on setOffset. Strings and
 * blobs are two reads in a row, a length and then a body, so they can fail at either.
 */
#include "Oktra_StreamBlobDecoder.h"

#include <algorithm>
#include <array>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamBinaryScalars.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_UUId.h"

namespace Oktra {

// Arrays are copied straight from the blob into memory on such hosts, which gives the same values
// for both forms only if memory order is little-endian.
static_assert(Endian::hostIsLittle, "\"StreamRaw\" shares the \"StreamBinary\" decoding only on little-endian hosts");

std::string StreamBlobDecoder::codecName() const {
    return format_.codecName;
}

// With 10 bytes and the offset at 8, asking for 4 throws and leaves the offset at 8, while asking
// for 2 returns the address of byte 8 and moves the offset to 10. The kind only selects the error
// text. The pointer leads into the caller's blob and is good only while that blob is unchanged.
const uint8_t* StreamBlobDecoder::take(uint64_t size, unsigned kind) {
    if (size > remaining()) throw StreamErrors::prematureEnd(format_.component, format_.shortRead[kind]);
    // Taking nothing points nowhere: the offset may lie beyond the blob (a "StreamRaw" offset
    // is not bounded), and the blob of an empty vector may have no address at all.
    if (size == 0) return nullptr;
    const uint8_t* bytes = blob_.data() + offset_;
    offset_ += size;
    return bytes;
}

// The width comes from T and the token only names the failing read, so the two must be kept in
// step by the callers below.
template <class T>
T StreamBlobDecoder::readScalar(StreamToken kind) {
    return decodeBinaryScalar<T>(take(sizeof(T), kind));
}

template <class T>
void StreamBlobDecoder::readArray(T* values, uint64_t count) {
    constexpr StreamToken kind = streamTokenOf<T>();
    // Dividing the remaining bytes avoids multiplying an unchecked count: 2^62 four-byte elements
    // would wrap to 0 bytes and appear to fit.
    const uint64_t fitting = remaining() / sizeof(T);
    if (count > fitting) {
        if (!format_.wholeArrays) {
            // Asked for 4 uint32 values with 10 bytes left, this stores 2, consumes 8 bytes and
            // then throws with 2 bytes still unread.
            decodeBinaryArray(values, take(fitting * sizeof(T), kind), fitting);
        }
        throw StreamErrors::prematureEnd(format_.component, format_.shortRead[kind]);
    }
    // The product cannot overflow here, since count is at most the number of elements that fit.
    decodeBinaryArray(values, take(count * sizeof(T), kind), count);
}

template <class Id>
Id StreamBlobDecoder::readDigestId(StreamToken kind) {
    typename Id::Bytes digest;
    const uint8_t* bytes = take(digest.size(), kind);
    std::copy_n(bytes, digest.size(), digest.begin());
    return Id(digest);
}

bool StreamBlobDecoder::readBool() {
    return readScalar<bool>(StreamToken::Bool);
}
uint8_t StreamBlobDecoder::readUInt8() {
    return readScalar<uint8_t>(StreamToken::UInt8);
}
uint16_t StreamBlobDecoder::readUInt16() {
    return readScalar<uint16_t>(StreamToken::UInt16);
}
uint32_t StreamBlobDecoder::readUInt32() {
    return readScalar<uint32_t>(StreamToken::UInt32);
}
uint64_t StreamBlobDecoder::readUInt64() {
    return readScalar<uint64_t>(StreamToken::UInt64);
}
int8_t StreamBlobDecoder::readInt8() {
    return readScalar<int8_t>(StreamToken::Int8);
}
int16_t StreamBlobDecoder::readInt16() {
    return readScalar<int16_t>(StreamToken::Int16);
}
int32_t StreamBlobDecoder::readInt32() {
    return readScalar<int32_t>(StreamToken::Int32);
}
int64_t StreamBlobDecoder::readInt64() {
    return readScalar<int64_t>(StreamToken::Int64);
}
float StreamBlobDecoder::readFloat() {
    return readScalar<float>(StreamToken::Float);
}
double StreamBlobDecoder::readDouble() {
    return readScalar<double>(StreamToken::Double);
}
BlobId StreamBlobDecoder::readBlobId() {
    return readDigestId<BlobId>(StreamToken::BlobId);
}
CommitId StreamBlobDecoder::readCommitId() {
    return readDigestId<CommitId>(StreamToken::CommitId);
}

UUId StreamBlobDecoder::readUUId() {
    UUId::Bytes bytes;
    std::copy_n(take(bytes.size(), StreamToken::UUId), bytes.size(), bytes.begin());
    return UUId::fromBytes(bytes);
}

// A cut-off length is reported as a UInt64 read and a cut-off body as a String read. If the length
// says 5 and 3 bytes follow, the 8 length bytes stay consumed.
std::string StreamBlobDecoder::readString() {
    const uint64_t length = readUInt64();
    const uint8_t* bytes = take(length, StreamToken::String);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

Blob StreamBlobDecoder::readBlob() {
    const uint64_t size = readUInt64();
    // The size is checked against the remaining bytes before the Blob is built, so a corrupt size
    // throws instead of causing a huge allocation.
    const uint8_t* bytes = take(size, StreamToken::Blob);
    return Blob(bytes, bytes + size);
}

void StreamBlobDecoder::readUInt8s(uint8_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readUInt16s(uint16_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readUInt32s(uint32_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readUInt64s(uint64_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readInt8s(int8_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readInt16s(int16_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readInt32s(int32_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readInt64s(int64_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readFloats(float* values, uint64_t count) {
    readArray(values, count);
}
void StreamBlobDecoder::readDoubles(double* values, uint64_t count) {
    readArray(values, count);
}

void StreamBlobDecoder::read(uint8_t* bytes, uint64_t count) {
    const uint8_t* source = take(count, rawReadIndex);
    if (count > 0) std::copy_n(source, count, bytes);
}

// When bounded, a 10-byte blob accepts offsets 0 to 9 and refuses 10, and an empty blob refuses
// even 0; rewind has no such check. When unbounded, an offset past the end is stored, and the next
// read of at least one byte fails.
void StreamBlobDecoder::setOffset(uint64_t offset) {
    if (format_.boundedSetOffset && offset >= blob_.size()) {
        throw StreamErrors::prematureEnd(format_.component, *format_.boundedSetOffset);
    }
    offset_ = offset;
}

}  // namespace Oktra
