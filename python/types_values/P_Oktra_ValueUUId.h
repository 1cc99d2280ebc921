#pragma once
// pyoktra.ValueUUId: a uuid value (code 14).

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueUUId;
}

namespace Oktra::Python {

struct P_Oktra_ValueUUId : SharedClass<P_Oktra_ValueUUId, ValueUUId> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // INVALID: the shared invalid id.
    static void attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
