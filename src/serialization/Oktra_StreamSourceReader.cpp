/*
 * Decodes typed fields from a byte source. Scalars are fetched whole into a small buffer and then
 * decoded, ids are read as fixed-size byte arrays, and strings and blobs are a 64-bit length
 * followed by that many bytes. The template flag changes only how arrays are fetched. Nothing is
 * read ahead, so the source stands right behind the last field after each successful read.
 */
#include "Oktra_StreamSourceReader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamBinaryScalars.h"
#include "Oktra_UUId.h"

namespace Oktra {

// The block form of `readArray` puts stored bytes straight into the caller's elements without
// decoding, which is right only where the host's byte order is that of the stream.
static_assert(Endian::hostIsLittle, "\"StreamRaw\" shares the \"StreamBinary\" decoding only on little-endian hosts");

namespace {

// The most a string or blob grows by before its source has delivered the bytes.
constexpr uint64_t sizedReadPiece = uint64_t{1} << 20;
// The piece size until more than 4096 bytes have arrived; from then on the amount already held
// sets it, up to the limit above.
constexpr uint64_t firstSizedReadPiece = uint64_t{1} << 12;

}  // namespace

template <bool W>
StreamSourceReader<W>::StreamSourceReader(std::shared_ptr<StreamRawReading> source) : source_(std::move(source)) {
    if (!source_) throw std::invalid_argument("a stream reader or writer needs a byte source");
}

template <bool W>
template <class T>
T StreamSourceReader<W>::readScalar() {
    uint8_t bytes[sizeof(T)] = {};
    source_->read(bytes, sizeof bytes);
    return decodeBinaryScalar<T>(bytes);
}

template <bool W>
template <class T>
void StreamSourceReader<W>::readArray(T* values, uint64_t count) {
    if constexpr (W) {
        // An empty array does not reach the source, so `values` may be null.
        if (count > 0) source_->read(values, count * sizeof(T));
    } else {
        // An element is assigned only after its bytes were read and decoded, so a throw leaves it
        // and those behind it as they were.
        for (uint64_t i = 0; i < count; ++i) values[i] = readScalar<T>();
    }
}

// `Bytes` is a string or a blob: all it needs is `size`, `resize` and `data`. A length of 0 gives
// an empty value with no further read. A length of 10000 arrives as pieces of 4096, 4096 and 1808
// bytes, the last cut to what remains.
template <bool W>
template <class Bytes>
Bytes StreamSourceReader<W>::readSized() {
    const uint64_t size = readScalar<uint64_t>();
    Bytes bytes;
    while (bytes.size() < size) {
        const uint64_t at = bytes.size();
        // Pieces grow with what arrived, from a small first one: a short text costs no large
        // block, and a length that the stream does not back costs at most twice what it held.
        const uint64_t piece = std::min({sizedReadPiece, std::max(firstSizedReadPiece, at), size - at});
        bytes.resize(at + piece);
        // The source writes into the space just added, so the resize must come first. If it
        // throws, the partial value is dropped, but the length stays consumed.
        source_->read(bytes.data() + at, piece);
    }
    return bytes;
}

template <bool W>
bool StreamSourceReader<W>::readBool() {
    return readScalar<bool>();
}
template <bool W>
uint8_t StreamSourceReader<W>::readUInt8() {
    return readScalar<uint8_t>();
}
template <bool W>
uint16_t StreamSourceReader<W>::readUInt16() {
    return readScalar<uint16_t>();
}
template <bool W>
uint32_t StreamSourceReader<W>::readUInt32() {
    return readScalar<uint32_t>();
}
template <bool W>
uint64_t StreamSourceReader<W>::readUInt64() {
    return readScalar<uint64_t>();
}
template <bool W>
int8_t StreamSourceReader<W>::readInt8() {
    return readScalar<int8_t>();
}
template <bool W>
int16_t StreamSourceReader<W>::readInt16() {
    return readScalar<int16_t>();
}
template <bool W>
int32_t StreamSourceReader<W>::readInt32() {
    return readScalar<int32_t>();
}
template <bool W>
int64_t StreamSourceReader<W>::readInt64() {
    return readScalar<int64_t>();
}
template <bool W>
float StreamSourceReader<W>::readFloat() {
    return readScalar<float>();
}
template <bool W>
double StreamSourceReader<W>::readDouble() {
    return readScalar<double>();
}

template <bool W>
BlobId StreamSourceReader<W>::readBlobId() {
    // A digest has no stored length: the size of the array decides how many bytes are taken, so it
    // is part of the format.
    BlobId::Bytes digest{};
    source_->read(digest.data(), digest.size());
    return BlobId(digest);
}

template <bool W>
CommitId StreamSourceReader<W>::readCommitId() {
    CommitId::Bytes digest{};
    source_->read(digest.data(), digest.size());
    return CommitId(digest);
}

template <bool W>
UUId StreamSourceReader<W>::readUUId() {
    UUId::Bytes bytes{};
    source_->read(bytes.data(), bytes.size());
    return UUId::fromBytes(bytes);
}

template <bool W>
std::string StreamSourceReader<W>::readString() {
    return readSized<std::string>();
}
template <bool W>
Blob StreamSourceReader<W>::readBlob() {
    return readSized<Blob>();
}

// Defines one array method per element kind; `readArray` takes its element type from the pointer,
// so `Int16s, int16_t` reads two bytes per element.
#define OKTRA_SOURCE_READER_ARRAY(Name, Type)                              \
    template <bool W>                                                      \
    void StreamSourceReader<W>::read##Name(Type* values, uint64_t count) { \
        readArray(values, count);                                          \
    }
OKTRA_SOURCE_READER_ARRAY(UInt8s, uint8_t)
OKTRA_SOURCE_READER_ARRAY(UInt16s, uint16_t)
OKTRA_SOURCE_READER_ARRAY(UInt32s, uint32_t)
OKTRA_SOURCE_READER_ARRAY(UInt64s, uint64_t)
OKTRA_SOURCE_READER_ARRAY(Int8s, int8_t)
OKTRA_SOURCE_READER_ARRAY(Int16s, int16_t)
OKTRA_SOURCE_READER_ARRAY(Int32s, int32_t)
OKTRA_SOURCE_READER_ARRAY(Int64s, int64_t)
OKTRA_SOURCE_READER_ARRAY(Floats, float)
OKTRA_SOURCE_READER_ARRAY(Doubles, double)
#undef OKTRA_SOURCE_READER_ARRAY

template <bool W>
void StreamSourceReader<W>::read(uint8_t* bytes, uint64_t count) {
    // Unlike the block form of the array reads, a zero count is passed on to the source too.
    source_->read(bytes, count);
}

// These also bring in the private member templates, whose bodies the header does not show to its
// users.
template class StreamSourceReader<false>;
template class StreamSourceReader<true>;

}  // namespace Oktra
