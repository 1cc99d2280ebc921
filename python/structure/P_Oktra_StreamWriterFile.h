#pragma once
// pyoktra.StreamWriterFile: a byte sink over a file, created or truncated when it is made.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamWriterFile;
}

namespace Oktra::Python {

struct P_Oktra_StreamWriterFile : SharedClass<P_Oktra_StreamWriterFile, StreamWriterFile> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
