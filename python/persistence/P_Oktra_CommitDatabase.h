#pragma once
// pyoktra.CommitDatabase: the history of mutations as a graph of commits, over one driver (a
// SQLite file, an in-memory database, later a remote one). Makes commits, walks the graph and
// evaluates the states that CommitState and CommitMutableState wrap. The wrapper keeps
// nothing but the shared facade: every holder (a commit store among them) sees its caches.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitDatabase;
}

namespace Oktra::Python {

struct P_Oktra_CommitDatabase : SharedClass<P_Oktra_CommitDatabase, CommitDatabase> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
