#pragma once
// pyoktra.StreamBinaryReader: reads the "StreamBinary" form field by field from a pyoktra.StreamRawReading.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamBinaryReader;
}

namespace Oktra::Python {

struct P_Oktra_StreamBinaryReader : SharedClass<P_Oktra_StreamBinaryReader, StreamBinaryReader> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
