/*
 * Binds the runtime's binary writer to Python in the same manner as the reader. StreamSinkWriterOf
 * supplies construction and the StreamWriting interface, and the write methods are generated on
 * top of Writer::writing.
 */
#include "P_Oktra_StreamBinaryWriter.h"

#include "Oktra_StreamBinaryWriter.h"
#include "P_Oktra_StreamWritingMethods.h"

namespace Oktra::Python {

namespace {

using Writer = StreamSinkWriterOf<P_Oktra_StreamBinaryWriter>;

// The shared write rows come first and one row of this class follows; no texts are passed for the
// shared ones.
const auto methods =
    methodTable(StreamWritingMethodsOf<Writer::writing>::methods(),
                method<Writer::streamWriting, "stream_writing($self)\n--\n\nReturn the StreamWriting interface.">());

constexpr MethodText classDoc =
    "StreamBinaryWriter(stream_raw_writing)\n--\n\nA class used to write data through the StreamRawWriting "
    "interface\n(handle endianness).";

}  // namespace

const ClassSpec P_Oktra_StreamBinaryWriter::spec = {"pyoktra.StreamBinaryWriter", classDoc.text, methods.data()};

PyObject* P_Oktra_StreamBinaryWriter::construct(PyObject* args, PyObject* kwargs) {
    return Writer::construct<classDoc>(args, kwargs);
}

bool registerStreamBinaryWriter(PyObject* module) {
    return P_Oktra_StreamBinaryWriter::registerType(module);
}

}  // namespace Oktra::Python
