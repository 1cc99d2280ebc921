#pragma once
// pyoktra.HashCRC32: a CRC32 hasher, held as a shared Hashing.

#include "P_Oktra_Object.h"

namespace Oktra {
class Hashing;
}

namespace Oktra::Python {

struct P_Oktra_HashCRC32 : SharedClass<P_Oktra_HashCRC32, Hashing> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
