#include "P_Oktra_StreamTokenBinaryWriter.h"

#include "Oktra_StreamTokenBinaryWriter.h"
#include "P_Oktra_StreamRawWriting.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_StreamWritingMethods.h"

namespace Oktra::Python {

namespace {

StreamWriting& writing(PyObject* self) {
    return P_Oktra_StreamTokenBinaryWriter::get(self);
}

PyObject* streamWriting(PyObject* self) {
    return P_Oktra_StreamWriting::wrap(P_Oktra_StreamTokenBinaryWriter::shared(self));
}

const auto methods =
    methodTable(StreamWritingMethodsOf<writing>::methods(),
                method<streamWriting, "stream_writing($self)\n--\n\nReturn the StreamWriting interface.">());

constexpr MethodText classDoc =
    "StreamTokenBinaryWriter(stream_raw_writing)\n--\n\nA class used to write through the StreamRawWriting "
    "interface\n(handle endianness).";

}  // namespace

const ClassSpec P_Oktra_StreamTokenBinaryWriter::spec = {"pyoktra.StreamTokenBinaryWriter", classDoc.text,
                                                         methods.data()};

// The writer holds the sink: a file stays open while any writer over it lives.
PyObject* P_Oktra_StreamTokenBinaryWriter::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, Instance<P_Oktra_StreamRawWriting>>(
        args, kwargs,
        [](Instance<P_Oktra_StreamRawWriting> sink) { return wrap(StreamTokenBinaryWriter::make(sink.shared())); });
}

bool registerStreamTokenBinaryWriter(PyObject* module) {
    return P_Oktra_StreamTokenBinaryWriter::registerType(module);
}

}  // namespace Oktra::Python
