#pragma once
// pyoktra.CommitDatabaseServer: serves one commit-database file over a passive Socket, driven
// by start(), step() again and again, and finish().
//
// Unlike the other classes, the waits of step() and the joins of finish() let other Python
// threads run: a client thread that logs through a Python logger needs the interpreter lock,
// and holding it there would stop the server. The server goes without the lock too, since going
// joins its clients.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitDatabaseServer;
}

namespace Oktra::Python {

struct P_Oktra_CommitDatabaseServer : SharedClass<P_Oktra_CommitDatabaseServer, CommitDatabaseServer> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
