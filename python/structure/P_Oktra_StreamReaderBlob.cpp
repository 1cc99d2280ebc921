/*
 * Makes a blob usable as a byte source for the field readers. The constructor joins the pinned
 * blob and a source over its bytes in one shared pair, and streamRawReading hands out the source
 * while keeping the whole pair alive. offset reports the position of that same source, so it
 * follows what is read through the handles.
 */
#include "P_Oktra_StreamReaderBlob.h"

#include "Oktra_StreamReaderBlob.h"
#include "Oktra_ValueBlob.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_StreamRawReading.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

// The blob value given at construction itself, never a copy.
PyObject* blob(PyObject* self) {
    return P_Oktra_ValueBlob::wrap(P_Oktra_StreamReaderBlob::get(self).blob.get());
}

PyObject* offset(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_StreamReaderBlob::get(self).source->offset());
}

// The handle owns the pair, not only the source: it may outlive this object and the blob's.
PyObject* streamRawReading(PyObject* self) {
    const std::shared_ptr<BlobSource>& pair = P_Oktra_StreamReaderBlob::shared(self);
    // The pointer aims at the source but shares the pair's count, so the last handle to go
    // releases source and blob together.
    return P_Oktra_StreamRawReading::wrap(std::shared_ptr<StreamRawReading>(pair, pair->source.get()));
}

const auto methods = methodTable(
    method<blob, "blob($self)\n--\n\nReturn the blob.">(), method<offset, "offset($self)\n--\n\nReturn the offset.">(),
    method<streamRawReading, "stream_raw_reading($self)\n--\n\nReturn the StreamRawReading interface.">());

constexpr MethodText classDoc = "StreamReaderBlob(blob)\n--\n\nA class used to read data from a blob.";

}  // namespace

const ClassSpec P_Oktra_StreamReaderBlob::spec = {"pyoktra.StreamReaderBlob", classDoc.text, methods.data()};

PyObject* P_Oktra_StreamReaderBlob::construct(PyObject* args, PyObject* kwargs) {
    // Parsed here rather than through constructMade, because the wrapped object is a pair that
    // takes two steps to build.
    return parseConstructorArguments<classDoc, Instance<P_Oktra_ValueBlob>>(
        args, kwargs, [](Instance<P_Oktra_ValueBlob> blob) {
            auto pair = std::make_shared<BlobSource>(BlobSource{PinnedBlob(blob.shared()), nullptr});
            // Made only now, over the value of the blob that the pair already holds pinned.
            pair->source = StreamReaderBlob::make(pair->blob.get()->value());
            return wrap(std::move(pair));
        });
}

bool registerStreamReaderBlob(PyObject* module) {
    return P_Oktra_StreamReaderBlob::registerType(module);
}

}  // namespace Oktra::Python
