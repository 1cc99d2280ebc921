#pragma once
// pyoktra.HashMD5: a MD5 hasher, held as a shared Hashing.

#include "P_Oktra_Object.h"

namespace Oktra {
class Hashing;
}

namespace Oktra::Python {

struct P_Oktra_HashMD5 : SharedClass<P_Oktra_HashMD5, Hashing> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
