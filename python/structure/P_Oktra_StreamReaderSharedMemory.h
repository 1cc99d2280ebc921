#pragma once
// pyoktra.StreamReaderSharedMemory: a byte source over a pyoktra.SharedMemory region, read from
// its start; the region stays mapped while the source lives.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamReaderSharedMemory;
}

namespace Oktra::Python {

struct P_Oktra_StreamReaderSharedMemory : SharedClass<P_Oktra_StreamReaderSharedMemory, StreamReaderSharedMemory> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
