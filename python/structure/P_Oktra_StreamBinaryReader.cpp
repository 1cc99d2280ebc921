/*
 * Binds the runtime's binary reader to Python by instantiating shared templates.
 * StreamSourceReaderOf supplies construction and the conversion to the StreamReading interface,
 * and StreamReadingMethodsOf builds the read methods on Reader::reading, the function that
 * connects them to this class.
 */
#include "P_Oktra_StreamBinaryReader.h"

#include "Oktra_StreamBinaryReader.h"
#include "P_Oktra_StreamReadingMethods.h"

namespace Oktra::Python {

namespace {

using Reader = StreamSourceReaderOf<P_Oktra_StreamBinaryReader>;

// The two texts document read_float and read_uuid for this reader; the remaining read rows take no
// text from here.
const auto methods = methodTable(
    StreamReadingMethodsOf<Reader::reading>::methods<"read_float($self)\n--\n\nRead and return a Python float.",
                                                     "read_uuid($self)\n--\n\nRead and return uuid.">(),
    method<Reader::streamReading, "stream_reading($self)\n--\n\nReturn the StreamReading interface.">());

constexpr MethodText classDoc =
    "StreamBinaryReader(stream_raw_reading)\n--\n\nA class used to read data through the StreamRawReading "
    "interface\n(handle endianness).";

}  // namespace

const ClassSpec P_Oktra_StreamBinaryReader::spec = {"pyoktra.StreamBinaryReader", classDoc.text, methods.data()};

PyObject* P_Oktra_StreamBinaryReader::construct(PyObject* args, PyObject* kwargs) {
    return Reader::construct<classDoc>(args, kwargs);
}

bool registerStreamBinaryReader(PyObject* module) {
    return P_Oktra_StreamBinaryReader::registerType(module);
}

}  // namespace Oktra::Python
