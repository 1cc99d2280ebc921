/*
 * Appends encoded fields to a blob it owns until endEncoding gives that blob away. Each write asks
 * fields for a short-lived field writer, which is where a write after the end is refused, and that
 * writer appends the bytes. The Format supplies the error texts and decides whether an empty array
 * is also refused after the end.
 */
#include "Oktra_StreamBlobEncoder.h"

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamBinaryFields.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_UUId.h"

namespace Oktra {

// Whole arrays are appended straight from memory, so memory order has to be the encoded order.
static_assert(Endian::hostIsLittle, "\"StreamRaw\" shares the \"StreamBinary\" encoding only on little-endian hosts");

// The ended check comes before any byte is appended, so a refused string or blob does not leave a
// stray length behind. The returned writer refers to blob_ and is meant for a single write, as a
// kept one would bypass later checks.
StreamBinaryFieldWriter<BlobAppender> StreamBlobEncoder::fields(const std::string& where) {
    if (ended_) throw StreamErrors::streamIsEnded(format_.component, where);
    return StreamBinaryFieldWriter<BlobAppender>(BlobAppender{blob_});
}

template <class T>
void StreamBlobEncoder::writeArray(const T* values, uint64_t count) {
    // An empty array appends nothing either way; going on merely lets fields throw if the encoder
    // has ended.
    if (count == 0 && !format_.refuseEmptyArraysWhenEnded) return;
    fields(format_.arrayWrite[streamTokenOf<T>()]).writeArray(values, count);
}

std::string StreamBlobEncoder::codecName() const {
    return format_.codecName;
}

void StreamBlobEncoder::writeBool(bool value) {
    fields(format_.write[StreamToken::Bool]).writeBool(value);
}
void StreamBlobEncoder::writeUInt8(uint8_t value) {
    fields(format_.write[StreamToken::UInt8]).writeUInt8(value);
}
void StreamBlobEncoder::writeUInt16(uint16_t value) {
    fields(format_.write[StreamToken::UInt16]).writeUInt16(value);
}
void StreamBlobEncoder::writeUInt32(uint32_t value) {
    fields(format_.write[StreamToken::UInt32]).writeUInt32(value);
}
void StreamBlobEncoder::writeUInt64(uint64_t value) {
    fields(format_.write[StreamToken::UInt64]).writeUInt64(value);
}
void StreamBlobEncoder::writeInt8(int8_t value) {
    fields(format_.write[StreamToken::Int8]).writeInt8(value);
}
void StreamBlobEncoder::writeInt16(int16_t value) {
    fields(format_.write[StreamToken::Int16]).writeInt16(value);
}
void StreamBlobEncoder::writeInt32(int32_t value) {
    fields(format_.write[StreamToken::Int32]).writeInt32(value);
}
void StreamBlobEncoder::writeInt64(int64_t value) {
    fields(format_.write[StreamToken::Int64]).writeInt64(value);
}
void StreamBlobEncoder::writeFloat(float value) {
    fields(format_.write[StreamToken::Float]).writeFloat(value);
}
void StreamBlobEncoder::writeDouble(double value) {
    fields(format_.write[StreamToken::Double]).writeDouble(value);
}
void StreamBlobEncoder::writeBlobId(const BlobId& value) {
    fields(format_.write[StreamToken::BlobId]).writeDigest(value.bytes());
}
void StreamBlobEncoder::writeCommitId(const CommitId& value) {
    fields(format_.write[StreamToken::CommitId]).writeDigest(value.bytes());
}
void StreamBlobEncoder::writeUUId(const UUId& value) {
    fields(format_.write[StreamToken::UUId]).writeUUId(value);
}
// One check covers both length and bytes: "abc" appends 8 length bytes holding 3, then 3
// characters, 11 bytes in all.
void StreamBlobEncoder::writeString(const std::string& value) {
    fields(format_.write[StreamToken::String]).writeString(value);
}
void StreamBlobEncoder::writeBlob(const Blob& value) {
    fields(format_.write[StreamToken::Blob]).writeBlob(value);
}

// The array writes, one per kind of the stream's list of array fields.
#define OKTRA_BLOB_ENCODER_WRITE_ARRAY(Name, Element, Width, ...)                \
    void StreamBlobEncoder::write##Name(const Element* values, uint64_t count) { \
        writeArray(values, count);                                               \
    }
// The element type selects the writeArray instance and so the error text; the width and any later
// columns are ignored here.
OKTRA_STREAM_ARRAY_FIELDS(OKTRA_BLOB_ENCODER_WRITE_ARRAY)
#undef OKTRA_BLOB_ENCODER_WRITE_ARRAY

void StreamBlobEncoder::expectBytes(uint64_t count) {
    // This is only a capacity hint, so after the end it is skipped without an error.
    if (!ended_) reserveBytes(blob_, count);
}

// Works once: a second call throws, as do later scalar writes, because the flag is never reset
// here.
Blob StreamBlobEncoder::endEncoding() {
    if (ended_) throw StreamErrors::streamIsEnded(format_.component, format_.endEncoding);
    ended_ = true;
    Blob encoded = std::move(blob_);
    // A moved-from object need not be empty, so blob_ is given a definite empty state.
    blob_ = Blob();
    return encoded;
}

}  // namespace Oktra
