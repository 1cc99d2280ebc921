#pragma once
// pyoktra.ValueMat: a mat value (code 18): a grid of numbers, read by column, then row.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueMat;
}

namespace Oktra::Python {

struct P_Oktra_ValueMat : SharedClass<P_Oktra_ValueMat, ValueMat> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
