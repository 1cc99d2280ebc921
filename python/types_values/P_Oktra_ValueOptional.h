#pragma once
// pyoktra.ValueOptional: an optional value (code 20): a value of its element type, or nothing.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueOptional;
}

namespace Oktra::Python {

struct P_Oktra_ValueOptional : SharedClass<P_Oktra_ValueOptional, ValueOptional> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
