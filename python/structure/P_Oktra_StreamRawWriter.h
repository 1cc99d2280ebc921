#pragma once
// pyoktra.StreamRawWriter: writes the "StreamRaw" form field by field to a pyoktra.StreamRawWriting.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamRawWriter;
}

namespace Oktra::Python {

struct P_Oktra_StreamRawWriter : SharedClass<P_Oktra_StreamRawWriter, StreamRawWriter> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
