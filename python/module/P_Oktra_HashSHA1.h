#pragma once
// pyoktra.HashSHA1: a SHA1 hasher, held as a shared Hashing.

#include "P_Oktra_Object.h"

namespace Oktra {
class Hashing;
}

namespace Oktra::Python {

struct P_Oktra_HashSHA1 : SharedClass<P_Oktra_HashSHA1, Hashing> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
