#pragma once
// pyoktra.StreamRawReader: reads the "StreamRaw" form field by field from a pyoktra.StreamRawReading.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamRawReader;
}

namespace Oktra::Python {

struct P_Oktra_StreamRawReader : SharedClass<P_Oktra_StreamRawReader, StreamRawReader> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
