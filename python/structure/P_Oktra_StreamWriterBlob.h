#pragma once
// pyoktra.StreamWriterBlob: a byte sink that appends to a blob of its own.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamWriterBlob;
}

namespace Oktra::Python {

struct P_Oktra_StreamWriterBlob : SharedClass<P_Oktra_StreamWriterBlob, StreamWriterBlob> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
