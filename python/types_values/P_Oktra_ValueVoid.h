#pragma once
// pyoktra.ValueVoid: the void value (code 0): every object holds the one void value.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueVoid;
}

namespace Oktra::Python {

struct P_Oktra_ValueVoid : SharedValueClass<P_Oktra_ValueVoid, ValueVoid> {
    static constexpr TypeCode code = TypeCode::Void;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
