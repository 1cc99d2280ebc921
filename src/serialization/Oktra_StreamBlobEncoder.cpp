#include "Oktra_StreamBlobEncoder.h"

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamBinaryFields.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_UUId.h"

namespace Oktra {

static_assert(Endian::hostIsLittle, "\"StreamRaw\" shares the \"StreamBinary\" encoding only on little-endian hosts");

StreamBinaryFieldWriter<BlobAppender> StreamBlobEncoder::fields(const std::string& where) {
    if (ended_) throw StreamErrors::streamIsEnded(format_.component, where);
    return StreamBinaryFieldWriter<BlobAppender>(BlobAppender{blob_});
}

template <class T>
void StreamBlobEncoder::writeArray(const T* values, uint64_t count) {
    if (count == 0 && !format_.refuseEmptyArraysWhenEnded) return;
    fields(format_.arrayWrite[streamTokenOf<T>()]).writeArray(values, count);
}

std::string StreamBlobEncoder::codecName() const {
    return format_.codecName;
}

// The field writes, one per kind of the stream's lists of fields; each names its own kind when
// the encoder has ended.
#define OKTRA_BLOB_ENCODER_WRITE_FIELD(Name, Value, Parameter, ...)  \
    void StreamBlobEncoder::write##Name(Parameter value) {           \
        fields(format_.write[StreamToken::Name]).write##Name(value); \
    }
OKTRA_STREAM_FIXED_FIELDS(OKTRA_BLOB_ENCODER_WRITE_FIELD)
OKTRA_STREAM_SIZED_FIELDS(OKTRA_BLOB_ENCODER_WRITE_FIELD)
#undef OKTRA_BLOB_ENCODER_WRITE_FIELD

// The array writes, one per kind of the stream's list of array fields.
#define OKTRA_BLOB_ENCODER_WRITE_ARRAY(Name, Element, Width, ...)                \
    void StreamBlobEncoder::write##Name(const Element* values, uint64_t count) { \
        writeArray(values, count);                                               \
    }
OKTRA_STREAM_ARRAY_FIELDS(OKTRA_BLOB_ENCODER_WRITE_ARRAY)
#undef OKTRA_BLOB_ENCODER_WRITE_ARRAY

void StreamBlobEncoder::expectBytes(uint64_t count) {
    if (!ended_) reserveBytes(blob_, count);
}

Blob StreamBlobEncoder::endEncoding() {
    if (ended_) throw StreamErrors::streamIsEnded(format_.component, format_.endEncoding);
    ended_ = true;
    Blob encoded = std::move(blob_);
    blob_ = Blob();
    return encoded;
}

}  // namespace Oktra
