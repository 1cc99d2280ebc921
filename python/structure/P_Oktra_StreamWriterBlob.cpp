#include "P_Oktra_StreamWriterBlob.h"

#include "Oktra_StreamWriterBlob.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_StreamRawWriting.h"

namespace Oktra::Python {

namespace {

// A copy of the bytes written so far; the sink keeps them and goes on appending.
PyObject* blob(PyObject* self) {
    return P_OktraEncoder::encodeBlob(P_Oktra_StreamWriterBlob::get(self).blob());
}

PyObject* streamRawWriting(PyObject* self) {
    return P_Oktra_StreamRawWriting::wrap(P_Oktra_StreamWriterBlob::shared(self));
}

const auto methods =
    methodTable(method<blob, "blob($self)\n--\n\nReturn the blob.">(),
                method<streamRawWriting, "stream_raw_writing($self)\n--\n\nReturn the StreamRawWriting interface.">());

}  // namespace

const ClassSpec P_Oktra_StreamWriterBlob::spec = {
    "pyoktra.StreamWriterBlob",
    "StreamWriterBlob()\n--\n\nA class used to write data to a blob.",
    methods.data(),
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_StreamWriterBlob::construct(PyObject*, PyObject*) {
    return wrap(StreamWriterBlob::make());
}

bool registerStreamWriterBlob(PyObject* module) {
    return P_Oktra_StreamWriterBlob::registerType(module);
}

}  // namespace Oktra::Python
