#pragma once
// pyoktra.ValueAny: an any value (code 25): a value of any type, or nothing.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueAny;
}

namespace Oktra::Python {

struct P_Oktra_ValueAny : SharedValueClass<P_Oktra_ValueAny, ValueAny> {
    static constexpr TypeCode code = TypeCode::Any;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
