#pragma once
// pyoktra.Fuzzer: random values of the types of a registry, with settable container sizes.

#include "P_Oktra_Object.h"

namespace Oktra {
class Fuzzer;
}

namespace Oktra::Python {

struct P_Oktra_Fuzzer : SharedClass<P_Oktra_Fuzzer, Fuzzer> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
