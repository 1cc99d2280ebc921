#pragma once
// pyoktra.ValueCommitId: a commit_id value (code 13).

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueCommitId;
}

namespace Oktra::Python {

struct P_Oktra_ValueCommitId : SharedClass<P_Oktra_ValueCommitId, ValueCommitId> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // INVALID: the shared invalid id.
    static void attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
