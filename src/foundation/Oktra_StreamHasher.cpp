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

StreamBinaryFieldWriter<HashingSink> fields(const std::shared_ptr<Hashing>& hashing) {
    return StreamBinaryFieldWriter<HashingSink>(HashingSink{hashing.get()});
}

}  // namespace

StreamHasher::StreamHasher(std::shared_ptr<Hashing> hashing) : hashing_(std::move(hashing)) {
    if (!hashing_) throw std::invalid_argument("StreamHasher needs a hashing");
}

std::shared_ptr<StreamHasher> StreamHasher::make(std::shared_ptr<Hashing> hashing) {
    return std::make_shared<StreamHasher>(std::move(hashing));
}

std::string StreamHasher::codecName() const {
    return streamHasherCodecName;
}

// The field writes, one per kind of the stream's lists of fields.
#define OKTRA_HASHER_WRITE_FIELD(Name, Value, Parameter, ...) \
    void StreamHasher::write##Name(Parameter value) {         \
        fields(hashing_).write##Name(value);                  \
    }
OKTRA_STREAM_FIXED_FIELDS(OKTRA_HASHER_WRITE_FIELD)
OKTRA_STREAM_SIZED_FIELDS(OKTRA_HASHER_WRITE_FIELD)
#undef OKTRA_HASHER_WRITE_FIELD

// The array writes, one per kind of the stream's list of array fields.
#define OKTRA_HASHER_WRITE_ARRAY(Name, Element, Width, ...)                 \
    void StreamHasher::write##Name(const Element* values, uint64_t count) { \
        fields(hashing_).writeArray(values, count);                         \
    }
OKTRA_STREAM_ARRAY_FIELDS(OKTRA_HASHER_WRITE_ARRAY)
#undef OKTRA_HASHER_WRITE_ARRAY

}  // namespace Oktra
