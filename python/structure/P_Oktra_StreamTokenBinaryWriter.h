#pragma once
// pyoktra.StreamTokenBinaryWriter: writes the "StreamTokenBinary" form field by field to a pyoktra.StreamRawWriting.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamTokenBinaryWriter;
}

namespace Oktra::Python {

struct P_Oktra_StreamTokenBinaryWriter : SharedClass<P_Oktra_StreamTokenBinaryWriter, StreamTokenBinaryWriter> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
