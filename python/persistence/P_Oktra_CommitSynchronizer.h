#pragma once
// pyoktra.CommitSynchronizer: exchanges commits and blobs between two commit-database drivers.
// Stateful: it remembers the data versions seen by its last successful sync, so one object is
// kept per pair of databases.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitSynchronizer;
}

namespace Oktra::Python {

struct P_Oktra_CommitSynchronizer : SharedClass<P_Oktra_CommitSynchronizer, CommitSynchronizer> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static bool attachConstants(PyTypeObject* type);
    // Both drivers' call locks: a sync goes to both.
    static void addCallLocks(PyObject* self, CallLockHold& into);
};

}  // namespace Oktra::Python
