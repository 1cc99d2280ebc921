#pragma once
// pyoktra.CommitMutableState: mutations recorded on top of a commit state before they are
// committed, through its AttachmentMutating face (which the commit store also hands out), read
// back through either face. Its program is the live one: mutations recorded later show in a
// program wrapper taken earlier.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitMutableState;
}

namespace Oktra::Python {

struct P_Oktra_CommitMutableState : SharedClass<P_Oktra_CommitMutableState, CommitMutableState> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
