#pragma once
// pyoktra.CommitStoreNotifying: the observer of a commit store, as `CommitStore.notifier()`
// hands it out or made over a Python object by `create` (P_OktraCommitStoreNotifyingBridge).

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitStoreNotifying;
}

namespace Oktra::Python {

struct P_Oktra_CommitStoreNotifying : SharedClass<P_Oktra_CommitStoreNotifying, CommitStoreNotifying> {
    static const ClassSpec spec;
    // A notifier made over a Python object holds that object: the cycle collector sees it.
    static int traversePython(PyObject* self, visitproc visit, void* arg);
    static void clearPython(PyObject* self);
};

}  // namespace Oktra::Python
