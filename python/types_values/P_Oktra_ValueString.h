#pragma once
// pyoktra.ValueString: a string value (code 15): any bytes, UTF-8 when they come from Python.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueString;
}

namespace Oktra::Python {

struct P_Oktra_ValueString : SharedClass<P_Oktra_ValueString, ValueString> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // EMPTY: the shared empty string.
    static void attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
