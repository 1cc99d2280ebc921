#include "Oktra_StreamSinkWriter.h"

#include <stdexcept>
#include <utility>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_StreamBinaryFields.h"
#include "Oktra_UUId.h"

namespace Oktra {

static_assert(Endian::hostIsLittle, "\"StreamRaw\" shares the \"StreamBinary\" encoding only on little-endian hosts");

namespace {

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
    if (!sink_) throw std::invalid_argument("a stream reader or writer needs a byte sink");
}

// The field writes, one per kind of the stream's lists of fields.
#define OKTRA_SINK_WRITER_FIELD(Name, Value, Parameter, ...) \
    template <bool W>                                        \
    void StreamSinkWriter<W>::write##Name(Parameter value) { \
        fieldsOver<W>(*sink_).write##Name(value);            \
    }
OKTRA_STREAM_FIXED_FIELDS(OKTRA_SINK_WRITER_FIELD)
OKTRA_STREAM_SIZED_FIELDS(OKTRA_SINK_WRITER_FIELD)
#undef OKTRA_SINK_WRITER_FIELD

#define OKTRA_SINK_WRITER_ARRAY(Name, Element, Width, ...)                         \
    template <bool W>                                                              \
    void StreamSinkWriter<W>::write##Name(const Element* values, uint64_t count) { \
        fieldsOver<W>(*sink_).writeArray(values, count);                           \
    }
OKTRA_STREAM_ARRAY_FIELDS(OKTRA_SINK_WRITER_ARRAY)
#undef OKTRA_SINK_WRITER_ARRAY

template class StreamSinkWriter<false>;
template class StreamSinkWriter<true>;

}  // namespace Oktra
