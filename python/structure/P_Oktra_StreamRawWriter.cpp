/*
 * Binds the raw field writer to Python. StreamSinkWriterOf supplies the access to the writer, the
 * handle and the constructor, and the table puts the shared field writes in front of
 * stream_writing.
 */
#include "P_Oktra_StreamRawWriter.h"

#include "Oktra_StreamRawWriter.h"
#include "P_Oktra_StreamWritingMethods.h"

namespace Oktra::Python {

namespace {

using Writer = StreamSinkWriterOf<P_Oktra_StreamRawWriter>;

const auto methods =
    methodTable(StreamWritingMethodsOf<Writer::writing>::methods(),
                method<Writer::streamWriting, "stream_writing($self)\n--\n\nReturn the StreamWriting interface.">());

// A constexpr object because construct passes it on as a template argument; the spec publishes the
// same text.
constexpr MethodText classDoc =
    "StreamRawWriter(stream_raw_writing)\n--\n\nA class used to write data through the StreamRawWriting interface.";

}  // namespace

const ClassSpec P_Oktra_StreamRawWriter::spec = {"pyoktra.StreamRawWriter", classDoc.text, methods.data()};

PyObject* P_Oktra_StreamRawWriter::construct(PyObject* args, PyObject* kwargs) {
    return Writer::construct<classDoc>(args, kwargs);
}

bool registerStreamRawWriter(PyObject* module) {
    return P_Oktra_StreamRawWriter::registerType(module);
}

}  // namespace Oktra::Python
