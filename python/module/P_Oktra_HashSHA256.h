#pragma once
// pyoktra.HashSHA256: a SHA256 hasher, held as a shared Hashing.

#include "P_Oktra_Object.h"

namespace Oktra {
class Hashing;
}

namespace Oktra::Python {

struct P_Oktra_HashSHA256 : SharedClass<P_Oktra_HashSHA256, Hashing> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
