#pragma once
// pyoktra.ValueVec: a vec value (code 17): a fixed number of numbers of one numeric type.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueVec;
}

namespace Oktra::Python {

struct P_Oktra_ValueVec : SharedValueClass<P_Oktra_ValueVec, ValueVec> {
    static constexpr TypeCode code = TypeCode::Vec;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
