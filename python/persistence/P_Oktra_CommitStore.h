#pragma once
// pyoktra.CommitStore: the application's front of a commit database (the database in use, the
// current state, an undo stack and a notifier). Every wrapper of `instance()` shares the one
// process-wide store, which is never destroyed: a Python notifier it holds stays alive to the
// end of the process rather than be released after the interpreter is gone.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitStore;
}

namespace Oktra::Python {

struct P_Oktra_CommitStore : SharedClass<P_Oktra_CommitStore, CommitStore> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // A store whose notifier is a bridge holds a Python object: the cycle collector sees it.
    static int traversePython(PyObject* self, visitproc visit, void* arg);
    static void clearPython(PyObject* self);
};

}  // namespace Oktra::Python
