#pragma once
// pyoktra.ValueVec: a vec value (code 17): a fixed number of numbers of one numeric type.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueVec;
}

namespace Oktra::Python {

struct P_Oktra_ValueVec : SharedClass<P_Oktra_ValueVec, ValueVec> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
