#pragma once
// pyoktra.StreamReaderFile: a byte source over a file, read from its start.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamReaderFile;
}

namespace Oktra::Python {

struct P_Oktra_StreamReaderFile : SharedClass<P_Oktra_StreamReaderFile, StreamReaderFile> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
