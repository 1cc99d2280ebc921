#pragma once
// pyoktra.StreamBinaryWriter: writes the "StreamBinary" form field by field to a pyoktra.StreamRawWriting.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamBinaryWriter;
}

namespace Oktra::Python {

struct P_Oktra_StreamBinaryWriter : SharedClass<P_Oktra_StreamBinaryWriter, StreamBinaryWriter> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
