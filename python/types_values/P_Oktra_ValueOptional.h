#pragma once
// pyoktra.ValueOptional: an optional value (code 20): a value of its element type, or nothing.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueOptional;
}

namespace Oktra::Python {

struct P_Oktra_ValueOptional : SharedValueClass<P_Oktra_ValueOptional, ValueOptional> {
    static constexpr TypeCode code = TypeCode::Optional;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
