#pragma once
// pyoktra.ValueMat: a mat value (code 18): a grid of numbers, read by column, then row.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueMat;
}

namespace Oktra::Python {

struct P_Oktra_ValueMat : SharedValueClass<P_Oktra_ValueMat, ValueMat> {
    static constexpr TypeCode code = TypeCode::Mat;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
