#pragma once
// pyoktra.Cancelation: the flag a Python program raises to stop a long-running runtime operation.

#include "P_Oktra_Object.h"

namespace Oktra {
class Cancelation;
}

namespace Oktra::Python {

struct P_Oktra_Cancelation : SharedClass<P_Oktra_Cancelation, Cancelation> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
