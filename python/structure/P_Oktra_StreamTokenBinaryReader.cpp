/*
 * Exposes the runtime token reader to Python as a type whose methods are the field reads common to
 * the reader classes plus stream_reading. Calls reach the runtime object through Reader::reading,
 * which finds it from self, and construction also goes through Reader. The module calls the
 * register function to add the type.
 */
#include "P_Oktra_StreamTokenBinaryReader.h"

#include "Oktra_StreamTokenBinaryReader.h"
#include "P_Oktra_StreamReadingMethods.h"

namespace Oktra::Python {

namespace {

using Reader = StreamSourceReaderOf<P_Oktra_StreamTokenBinaryReader>;

// Four docstrings are handed in here; the other texts come from the shared block.
const auto methods =
    methodTable(StreamReadingMethodsOf<Reader::reading>::methods<
                    "read_float($self)\n--\n\nRead aan return a float.", StreamReadingMethods::readUUIdDoc,
                    StreamReadingMethods::readStringDoc,
                    "read_doubles($self, size)\n--\n\nRead an array of double and return a vec<double, size>.">(),
                method<Reader::streamReading, "stream_reading($self)\n--\n\nReturn the StreamReading interface.">());

constexpr MethodText classDoc =
    "StreamTokenBinaryReader(stream_raw_reading)\n--\n\nA class used to read through the StreamRawReading "
    "interface\n(handle endianness).";

}  // namespace

const ClassSpec P_Oktra_StreamTokenBinaryReader::spec = {"pyoktra.StreamTokenBinaryReader", classDoc.text,
                                                         methods.data()};

PyObject* P_Oktra_StreamTokenBinaryReader::construct(PyObject* args, PyObject* kwargs) {
    return Reader::construct<classDoc>(args, kwargs);
}

bool registerStreamTokenBinaryReader(PyObject* module) {
    return P_Oktra_StreamTokenBinaryReader::registerType(module);
}

}  // namespace Oktra::Python
