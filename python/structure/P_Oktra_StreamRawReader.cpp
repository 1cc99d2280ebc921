#include "P_Oktra_StreamRawReader.h"

#include "Oktra_StreamRawReader.h"
#include "P_Oktra_StreamRawReading.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_StreamReadingMethods.h"

namespace Oktra::Python {

namespace {

StreamReading& reading(PyObject* self) {
    return P_Oktra_StreamRawReader::get(self);
}

PyObject* streamReading(PyObject* self) {
    return P_Oktra_StreamReading::wrap(P_Oktra_StreamRawReader::shared(self));
}

const auto methods =
    methodTable(StreamReadingMethodsOf<reading>::methods(),
                method<streamReading, "stream_reading($self)\n--\n\nReturn the StreamReading interface.">());

constexpr MethodText classDoc =
    "StreamRawReader(stream_raw_reading)\n--\n\nAn class used to read data through the StreamRawReading interface.";

}  // namespace

const ClassSpec P_Oktra_StreamRawReader::spec = {"pyoktra.StreamRawReader", classDoc.text, methods.data()};

// The reader holds the source: it reads on after the source's own Python objects are gone.
PyObject* P_Oktra_StreamRawReader::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, Instance<P_Oktra_StreamRawReading>>(
        args, kwargs,
        [](Instance<P_Oktra_StreamRawReading> source) { return wrap(StreamRawReader::make(source.shared())); });
}

bool registerStreamRawReader(PyObject* module) {
    return P_Oktra_StreamRawReader::registerType(module);
}

}  // namespace Oktra::Python
