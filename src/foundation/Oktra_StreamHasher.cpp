/*
 * Turns stream writes into hasher updates. Each write builds a short-lived field writer over a
 * sink that passes the encoded bytes on to the shared hashing, so the encoding rules stay in the
 * field writer and this class only picks the field kind. The running digest lives in the hashing
 * object, which makes the order of writes part of the result. Anything else that updates the same
 * hashing between writes changes the digest too.
 */
#include "Oktra_StreamHasher.h"

#include <stdexcept>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamBinaryFields.h"
#include "Oktra_UUId.h"

namespace Oktra {

namespace {

// The codec name a StreamHasher answers; it names no codec that can decode.
const char* const streamHasherCodecName = "StreamHasher";

// A digest depends on the bytes only, never on how they are split among updates.
struct HashingSink {
    static constexpr bool wholeArrays = true;
    Hashing* hashing;
    void write(const void* data, uint64_t size) { hashing->update(data, size); }
};

// The sink holds a raw pointer, so the writer must not outlive the hashing. Each caller uses it
// within one expression, while hashing_ keeps the object alive.
StreamBinaryFieldWriter<HashingSink> fields(const std::shared_ptr<Hashing>& hashing) {
    return StreamBinaryFieldWriter<HashingSink>(HashingSink{hashing.get()});
}

}  // namespace

StreamHasher::StreamHasher(std::shared_ptr<Hashing> hashing) : hashing_(std::move(hashing)) {
    // Tests the member, since the parameter has already been moved from. The check here lets every
    // write use the pointer untested.
    if (!hashing_) throw std::invalid_argument("StreamHasher needs a hashing");
}

std::shared_ptr<StreamHasher> StreamHasher::make(std::shared_ptr<Hashing> hashing) {
    return std::make_shared<StreamHasher>(std::move(hashing));
}

std::string StreamHasher::codecName() const {
    return streamHasherCodecName;
}

void StreamHasher::writeBool(bool value) {
    fields(hashing_).writeBool(value);
}
void StreamHasher::writeUInt8(uint8_t value) {
    fields(hashing_).writeUInt8(value);
}
void StreamHasher::writeUInt16(uint16_t value) {
    fields(hashing_).writeUInt16(value);
}
void StreamHasher::writeUInt32(uint32_t value) {
    fields(hashing_).writeUInt32(value);
}
void StreamHasher::writeUInt64(uint64_t value) {
    fields(hashing_).writeUInt64(value);
}
void StreamHasher::writeInt8(int8_t value) {
    fields(hashing_).writeInt8(value);
}
void StreamHasher::writeInt16(int16_t value) {
    fields(hashing_).writeInt16(value);
}
void StreamHasher::writeInt32(int32_t value) {
    fields(hashing_).writeInt32(value);
}
void StreamHasher::writeInt64(int64_t value) {
    fields(hashing_).writeInt64(value);
}
void StreamHasher::writeFloat(float value) {
    fields(hashing_).writeFloat(value);
}
void StreamHasher::writeDouble(double value) {
    fields(hashing_).writeDouble(value);
}
// Blob ids and commit ids take the same digest path, so the kind of id adds nothing to the hash by
// itself.
void StreamHasher::writeBlobId(const BlobId& value) {
    fields(hashing_).writeDigest(value.bytes());
}
void StreamHasher::writeCommitId(const CommitId& value) {
    fields(hashing_).writeDigest(value.bytes());
}
void StreamHasher::writeUUId(const UUId& value) {
    fields(hashing_).writeUUId(value);
}
void StreamHasher::writeString(const std::string& value) {
    fields(hashing_).writeString(value);
}
void StreamHasher::writeBlob(const Blob& value) {
    fields(hashing_).writeBlob(value);
}

// The array writes, one per kind of the stream's list of array fields.
#define OKTRA_HASHER_WRITE_ARRAY(Name, Element, Width, ...)                 \
    void StreamHasher::write##Name(const Element* values, uint64_t count) { \
        fields(hashing_).writeArray(values, count);                         \
    }
// Expands to one method definition for each entry of the list, so a new array kind needs no edit
// here. Element selects the writeArray overload or instance; the width is not used.
OKTRA_STREAM_ARRAY_FIELDS(OKTRA_HASHER_WRITE_ARRAY)
#undef OKTRA_HASHER_WRITE_ARRAY

}  // namespace Oktra
