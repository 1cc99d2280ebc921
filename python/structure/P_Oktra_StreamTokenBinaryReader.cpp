#include "P_Oktra_StreamTokenBinaryReader.h"

#include "Oktra_StreamTokenBinaryReader.h"
#include "P_Oktra_StreamRawReading.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_StreamReadingMethods.h"

namespace Oktra::Python {

namespace {

StreamReading& reading(PyObject* self) {
    return P_Oktra_StreamTokenBinaryReader::get(self);
}

PyObject* streamReading(PyObject* self) {
    return P_Oktra_StreamReading::wrap(P_Oktra_StreamTokenBinaryReader::shared(self));
}

const auto methods =
    methodTable(StreamReadingMethodsOf<reading>::methods<
                    "read_float($self)\n--\n\nRead aan return a float.", StreamReadingMethods::readUUIdDoc,
                    StreamReadingMethods::readStringDoc,
                    "read_doubles($self, size)\n--\n\nRead an array of double and return a vec<double, size>.">(),
                method<streamReading, "stream_reading($self)\n--\n\nReturn the StreamReading interface.">());

constexpr MethodText classDoc =
    "StreamTokenBinaryReader(stream_raw_reading)\n--\n\nA class used to read through the StreamRawReading "
    "interface\n(handle endianness).";

}  // namespace

const ClassSpec P_Oktra_StreamTokenBinaryReader::spec = {"pyoktra.StreamTokenBinaryReader", classDoc.text,
                                                         methods.data()};

// The reader holds the source: it reads on after the source's own Python objects are gone.
PyObject* P_Oktra_StreamTokenBinaryReader::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, Instance<P_Oktra_StreamRawReading>>(
        args, kwargs,
        [](Instance<P_Oktra_StreamRawReading> source) { return wrap(StreamTokenBinaryReader::make(source.shared())); });
}

bool registerStreamTokenBinaryReader(PyObject* module) {
    return P_Oktra_StreamTokenBinaryReader::registerType(module);
}

}  // namespace Oktra::Python
