#pragma once
// pyoktra.ValueCommitId: a commit_id value (code 13).

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueCommitId;
}

namespace Oktra::Python {

struct P_Oktra_ValueCommitId : SharedValueClass<P_Oktra_ValueCommitId, ValueCommitId> {
    static constexpr TypeCode code = TypeCode::CommitId;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // INVALID: the shared invalid id.
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
