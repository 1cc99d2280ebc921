/*
 * Exposes the runtime token writer to Python by joining the shared block of 26 field writes with
 * stream_writing. Writer::writing finds the runtime object behind self for each write, and
 * Writer::construct builds it over a StreamRawWriting.
 */
#include "P_Oktra_StreamTokenBinaryWriter.h"

#include "Oktra_StreamTokenBinaryWriter.h"
#include "P_Oktra_StreamWritingMethods.h"

namespace Oktra::Python {

namespace {

using Writer = StreamSinkWriterOf<P_Oktra_StreamTokenBinaryWriter>;

const auto methods =
    methodTable(StreamWritingMethodsOf<Writer::writing>::methods(),
                method<Writer::streamWriting, "stream_writing($self)\n--\n\nReturn the StreamWriting interface.">());

// Used twice, as the spec's text and as the template argument of construct, so the signature is
// stated once.
constexpr MethodText classDoc =
    "StreamTokenBinaryWriter(stream_raw_writing)\n--\n\nA class used to write through the StreamRawWriting "
    "interface\n(handle endianness).";

}  // namespace

const ClassSpec P_Oktra_StreamTokenBinaryWriter::spec = {"pyoktra.StreamTokenBinaryWriter", classDoc.text,
                                                         methods.data()};

PyObject* P_Oktra_StreamTokenBinaryWriter::construct(PyObject* args, PyObject* kwargs) {
    return Writer::construct<classDoc>(args, kwargs);
}

bool registerStreamTokenBinaryWriter(PyObject* module) {
    return P_Oktra_StreamTokenBinaryWriter::registerType(module);
}

}  // namespace Oktra::Python
