#include "P_Oktra_StreamBinaryReader.h"

#include "Oktra_StreamBinaryReader.h"
#include "P_Oktra_StreamRawReading.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_StreamReadingMethods.h"

namespace Oktra::Python {

namespace {

StreamReading& reading(PyObject* self) {
    return P_Oktra_StreamBinaryReader::get(self);
}

PyObject* streamReading(PyObject* self) {
    return P_Oktra_StreamReading::wrap(P_Oktra_StreamBinaryReader::shared(self));
}

const auto methods =
    methodTable(StreamReadingMethodsOf<reading>::methods<"read_float($self)\n--\n\nRead and return a Python float.",
                                                         "read_uuid($self)\n--\n\nRead and return uuid.">(),
                method<streamReading, "stream_reading($self)\n--\n\nReturn the StreamReading interface.">());

constexpr MethodText classDoc =
    "StreamBinaryReader(stream_raw_reading)\n--\n\nA class used to read data through the StreamRawReading "
    "interface\n(handle endianness).";

}  // namespace

const ClassSpec P_Oktra_StreamBinaryReader::spec = {"pyoktra.StreamBinaryReader", classDoc.text, methods.data()};

// The reader holds the source: it reads on after the source's own Python objects are gone.
PyObject* P_Oktra_StreamBinaryReader::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, Instance<P_Oktra_StreamRawReading>>(
        args, kwargs,
        [](Instance<P_Oktra_StreamRawReading> source) { return wrap(StreamBinaryReader::make(source.shared())); });
}

bool registerStreamBinaryReader(PyObject* module) {
    return P_Oktra_StreamBinaryReader::registerType(module);
}

}  // namespace Oktra::Python
