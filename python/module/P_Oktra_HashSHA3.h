#pragma once
// pyoktra.HashSHA3: a SHA-3 hasher of 224, 256, 384 or 512 bits, held as a shared Hashing.

#include "P_Oktra_Object.h"

namespace Oktra {
class Hashing;
}

namespace Oktra::Python {

struct P_Oktra_HashSHA3 : SharedClass<P_Oktra_HashSHA3, Hashing> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
