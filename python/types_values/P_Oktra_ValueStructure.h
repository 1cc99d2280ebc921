#pragma once
// pyoktra.ValueStructure: a structure value (code 28): one value per field, fields reachable as attributes.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueStructure;
}

namespace Oktra::Python {

struct P_Oktra_ValueStructure : SharedValueClass<P_Oktra_ValueStructure, ValueStructure> {
    static constexpr TypeCode code = TypeCode::Structure;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
