#pragma once
// pyoktra.ValueUUId: a uuid value (code 14).

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueUUId;
}

namespace Oktra::Python {

struct P_Oktra_ValueUUId : SharedValueClass<P_Oktra_ValueUUId, ValueUUId> {
    static constexpr TypeCode code = TypeCode::UUId;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // INVALID: the shared invalid id.
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
