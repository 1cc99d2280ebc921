#pragma once
// pyoktra.StreamTokenBinaryReader: reads the "StreamTokenBinary" form field by field from a pyoktra.StreamRawReading.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamTokenBinaryReader;
}

namespace Oktra::Python {

struct P_Oktra_StreamTokenBinaryReader : SharedClass<P_Oktra_StreamTokenBinaryReader, StreamTokenBinaryReader> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
