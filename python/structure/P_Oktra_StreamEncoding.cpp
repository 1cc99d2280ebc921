/*
 * Lets Python write fields through a codec's encoder and then take the finished blob. The field
 * writes, isEnded and endEncoding all work on the one runtime encoder that the Python object
 * shares, so endEncoding comes last.
 */
#include "P_Oktra_StreamEncoding.h"

#include "Oktra_StreamEncoding.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_StreamWritingMethods.h"

namespace Oktra::Python {

namespace {

StreamWriting& writing(PyObject* self) {
    return P_Oktra_StreamEncoding::get(self);
}

PyObject* isEnded(PyObject* self) {
    return P_OktraEncoder::encodeBool(P_Oktra_StreamEncoding::get(self).isEnded());
}

// The bytes move out of the encoder; a second call, and every write after it, raise.
PyObject* endEncoding(PyObject* self) {
    return P_OktraEncoder::encodeBlob(P_Oktra_StreamEncoding::get(self).endEncoding());
}

// The handle shares ownership of the encoder itself, so it can outlive this object. Writes through
// either go to the same stream, and endEncoding here ends it for the handle too.
PyObject* streamWriting(PyObject* self) {
    return P_Oktra_StreamWriting::wrap(P_Oktra_StreamEncoding::shared(self));
}

const auto methods =
    methodTable(method<isEnded, "is_ended($self)\n--\n\nReturn True if the stream is ended.">(),
                StreamWritingMethodsOf<writing>::methods(),
                method<endEncoding, "end_encoding($self)\n--\n\nReturn the blob and set the flag ended to True.">(),
                method<streamWriting, "stream_writing($self)\n--\n\nReturn a StreamWriting interface.">());

}  // namespace

const ClassSpec P_Oktra_StreamEncoding::spec = {
    "pyoktra.StreamEncoding",
    "An interface used to write data to a blob.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerStreamEncoding(PyObject* module) {
    return P_Oktra_StreamEncoding::registerType(module);
}

}  // namespace Oktra::Python
