#include "P_Oktra_StreamBinaryWriter.h"

#include "Oktra_StreamBinaryWriter.h"
#include "P_Oktra_StreamRawWriting.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_StreamWritingMethods.h"

namespace Oktra::Python {

namespace {

StreamWriting& writing(PyObject* self) {
    return P_Oktra_StreamBinaryWriter::get(self);
}

PyObject* streamWriting(PyObject* self) {
    return P_Oktra_StreamWriting::wrap(P_Oktra_StreamBinaryWriter::shared(self));
}

const auto methods =
    methodTable(StreamWritingMethodsOf<writing>::methods(),
                method<streamWriting, "stream_writing($self)\n--\n\nReturn the StreamWriting interface.">());

constexpr MethodText classDoc =
    "StreamBinaryWriter(stream_raw_writing)\n--\n\nA class used to write data through the StreamRawWriting "
    "interface\n(handle endianness).";

}  // namespace

const ClassSpec P_Oktra_StreamBinaryWriter::spec = {"pyoktra.StreamBinaryWriter", classDoc.text, methods.data()};

// The writer holds the sink: a file stays open while any writer over it lives.
PyObject* P_Oktra_StreamBinaryWriter::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, Instance<P_Oktra_StreamRawWriting>>(
        args, kwargs,
        [](Instance<P_Oktra_StreamRawWriting> sink) { return wrap(StreamBinaryWriter::make(sink.shared())); });
}

bool registerStreamBinaryWriter(PyObject* module) {
    return P_Oktra_StreamBinaryWriter::registerType(module);
}

}  // namespace Oktra::Python
