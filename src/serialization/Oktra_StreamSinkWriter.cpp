/*
 * Encodes typed fields into a byte sink. Each write method builds a short-lived field writer over
 * the sink, which does the encoding and calls back into the sink's `write` through a small
 * forwarder. The template flag travels with the forwarder and is the one difference between the
 * two instantiations. Nothing is buffered here between calls, so fields reach the sink in the
 * order of the calls.
 */
#include "Oktra_StreamSinkWriter.h"

#include <stdexcept>
#include <utility>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamBinaryFields.h"
#include "Oktra_UUId.h"

namespace Oktra {

// An array passed down as one block keeps the host's byte order, which matches the
// element-by-element encoding only on a little-endian host.
static_assert(Endian::hostIsLittle, "\"StreamRaw\" shares the \"StreamBinary\" encoding only on little-endian hosts");

namespace {

// What the field writer sees as its output: the array mode as a compile-time constant, and a
// `write` that goes to the sink. It refers to the sink without owning it, so it must not outlive
// the call that made it.
template <bool whole>
struct SinkForwarder {
    static constexpr bool wholeArrays = whole;
    StreamRawWriting& sink;
    void write(const void* data, uint64_t size) { sink.write(data, size); }
};

template <bool whole>
StreamBinaryFieldWriter<SinkForwarder<whole>> fieldsOver(StreamRawWriting& sink) {
    return StreamBinaryFieldWriter<SinkForwarder<whole>>(SinkForwarder<whole>{sink});
}

}  // namespace

template <bool W>
StreamSinkWriter<W>::StreamSinkWriter(std::shared_ptr<StreamRawWriting> sink) : sink_(std::move(sink)) {
    // Refusing null here lets every write method dereference `sink_` without a test of its own.
    if (!sink_) throw std::invalid_argument("a stream reader or writer needs a byte sink");
}

template <bool W>
void StreamSinkWriter<W>::writeBool(bool value) {
    fieldsOver<W>(*sink_).writeBool(value);
}
template <bool W>
void StreamSinkWriter<W>::writeUInt8(uint8_t value) {
    fieldsOver<W>(*sink_).writeUInt8(value);
}
template <bool W>
void StreamSinkWriter<W>::writeUInt16(uint16_t value) {
    fieldsOver<W>(*sink_).writeUInt16(value);
}
template <bool W>
void StreamSinkWriter<W>::writeUInt32(uint32_t value) {
    fieldsOver<W>(*sink_).writeUInt32(value);
}
template <bool W>
void StreamSinkWriter<W>::writeUInt64(uint64_t value) {
    fieldsOver<W>(*sink_).writeUInt64(value);
}
template <bool W>
void StreamSinkWriter<W>::writeInt8(int8_t value) {
    fieldsOver<W>(*sink_).writeInt8(value);
}
template <bool W>
void StreamSinkWriter<W>::writeInt16(int16_t value) {
    fieldsOver<W>(*sink_).writeInt16(value);
}
template <bool W>
void StreamSinkWriter<W>::writeInt32(int32_t value) {
    fieldsOver<W>(*sink_).writeInt32(value);
}
template <bool W>
void StreamSinkWriter<W>::writeInt64(int64_t value) {
    fieldsOver<W>(*sink_).writeInt64(value);
}
template <bool W>
void StreamSinkWriter<W>::writeFloat(float value) {
    fieldsOver<W>(*sink_).writeFloat(value);
}
template <bool W>
void StreamSinkWriter<W>::writeDouble(double value) {
    fieldsOver<W>(*sink_).writeDouble(value);
}
template <bool W>
void StreamSinkWriter<W>::writeBlobId(const BlobId& value) {
    // Only the bytes of the id are passed on, by the same call as for a commit id.
    fieldsOver<W>(*sink_).writeDigest(value.bytes());
}
template <bool W>
void StreamSinkWriter<W>::writeCommitId(const CommitId& value) {
    fieldsOver<W>(*sink_).writeDigest(value.bytes());
}
template <bool W>
void StreamSinkWriter<W>::writeUUId(const UUId& value) {
    fieldsOver<W>(*sink_).writeUUId(value);
}
template <bool W>
void StreamSinkWriter<W>::writeString(const std::string& value) {
    fieldsOver<W>(*sink_).writeString(value);
}
template <bool W>
void StreamSinkWriter<W>::writeBlob(const Blob& value) {
    fieldsOver<W>(*sink_).writeBlob(value);
}

// Defines one array method per element kind; `Name` must complete a member declared in the header.
// For example, `Floats, float` gives `writeFloats(const float*, uint64_t)`, and `writeArray` takes
// the element type from the pointer.
#define OKTRA_SINK_WRITER_ARRAY(Name, Type)                                     \
    template <bool W>                                                           \
    void StreamSinkWriter<W>::write##Name(const Type* values, uint64_t count) { \
        fieldsOver<W>(*sink_).writeArray(values, count);                        \
    }
OKTRA_SINK_WRITER_ARRAY(UInt8s, uint8_t)
OKTRA_SINK_WRITER_ARRAY(UInt16s, uint16_t)
OKTRA_SINK_WRITER_ARRAY(UInt32s, uint32_t)
OKTRA_SINK_WRITER_ARRAY(UInt64s, uint64_t)
OKTRA_SINK_WRITER_ARRAY(Int8s, int8_t)
OKTRA_SINK_WRITER_ARRAY(Int16s, int16_t)
OKTRA_SINK_WRITER_ARRAY(Int32s, int32_t)
OKTRA_SINK_WRITER_ARRAY(Int64s, int64_t)
OKTRA_SINK_WRITER_ARRAY(Floats, float)
OKTRA_SINK_WRITER_ARRAY(Doubles, double)
#undef OKTRA_SINK_WRITER_ARRAY

template class StreamSinkWriter<false>;
// The method bodies are visible only here and the header declares both instantiations `extern`, so
// these two lines provide the code that users of the header link against.
template class StreamSinkWriter<true>;

}  // namespace Oktra
