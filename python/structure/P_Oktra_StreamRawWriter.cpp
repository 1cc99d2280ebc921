#include "P_Oktra_StreamRawWriter.h"

#include "Oktra_StreamRawWriter.h"
#include "P_Oktra_StreamRawWriting.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_StreamWritingMethods.h"

namespace Oktra::Python {

namespace {

StreamWriting& writing(PyObject* self) {
    return P_Oktra_StreamRawWriter::get(self);
}

PyObject* streamWriting(PyObject* self) {
    return P_Oktra_StreamWriting::wrap(P_Oktra_StreamRawWriter::shared(self));
}

const auto methods =
    methodTable(StreamWritingMethodsOf<writing>::methods(),
                method<streamWriting, "stream_writing($self)\n--\n\nReturn the StreamWriting interface.">());

constexpr MethodText classDoc =
    "StreamRawWriter(stream_raw_writing)\n--\n\nA class used to write data through the StreamRawWriting interface.";

}  // namespace

const ClassSpec P_Oktra_StreamRawWriter::spec = {"pyoktra.StreamRawWriter", classDoc.text, methods.data()};

// The writer holds the sink: a file stays open while any writer over it lives.
PyObject* P_Oktra_StreamRawWriter::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, Instance<P_Oktra_StreamRawWriting>>(
        args, kwargs,
        [](Instance<P_Oktra_StreamRawWriting> sink) { return wrap(StreamRawWriter::make(sink.shared())); });
}

bool registerStreamRawWriter(PyObject* module) {
    return P_Oktra_StreamRawWriter::registerType(module);
}

}  // namespace Oktra::Python
