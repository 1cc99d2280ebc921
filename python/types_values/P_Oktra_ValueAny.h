#pragma once
// pyoktra.ValueAny: an any value (code 25): a value of any type, or nothing.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueAny;
}

namespace Oktra::Python {

struct P_Oktra_ValueAny : SharedClass<P_Oktra_ValueAny, ValueAny> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
