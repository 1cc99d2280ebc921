#pragma once
// pyoktra.ValueString: a string value (code 15): any bytes, UTF-8 when they come from Python.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueString;
}

namespace Oktra::Python {

struct P_Oktra_ValueString : SharedValueClass<P_Oktra_ValueString, ValueString> {
    static constexpr TypeCode code = TypeCode::String;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // EMPTY: the shared empty string.
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
