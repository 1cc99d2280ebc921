#pragma once
// pyoktra.StreamWriterSharedMemory: a byte sink over a pyoktra.SharedMemory region, written from
// its start; the region stays mapped while the sink lives.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamWriterSharedMemory;
}

namespace Oktra::Python {

struct P_Oktra_StreamWriterSharedMemory : SharedClass<P_Oktra_StreamWriterSharedMemory, StreamWriterSharedMemory> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
