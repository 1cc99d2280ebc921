/*
 * Binds the raw field reader to Python. StreamSourceReaderOf supplies the reader behind an object,
 * the handle and the constructor, and the table splices the shared field reads in front of
 * stream_reading.
 */
#include "P_Oktra_StreamRawReader.h"

#include "Oktra_StreamRawReader.h"
#include "P_Oktra_StreamReadingMethods.h"

namespace Oktra::Python {

namespace {

using Reader = StreamSourceReaderOf<P_Oktra_StreamRawReader>;

const auto methods =
    methodTable(StreamReadingMethodsOf<Reader::reading>::methods(),
                method<Reader::streamReading, "stream_reading($self)\n--\n\nReturn the StreamReading interface.">());

// A constexpr object because construct passes it on as a template argument; the spec publishes the
// same text.
constexpr MethodText classDoc =
    "StreamRawReader(stream_raw_reading)\n--\n\nAn class used to read data through the StreamRawReading interface.";

}  // namespace

const ClassSpec P_Oktra_StreamRawReader::spec = {"pyoktra.StreamRawReader", classDoc.text, methods.data()};

PyObject* P_Oktra_StreamRawReader::construct(PyObject* args, PyObject* kwargs) {
    return Reader::construct<classDoc>(args, kwargs);
}

bool registerStreamRawReader(PyObject* module) {
    return P_Oktra_StreamRawReader::registerType(module);
}

}  // namespace Oktra::Python
