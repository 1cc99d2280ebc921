#pragma once
// pyoktra.CommitDatabaseSQLite: the SQLite driver of a commit database itself, for programs
// that want the driver rather than the facade; hands out its connection and its
// CommitDatabasing face, both shared.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitDatabaseSQLite;
}

namespace Oktra::Python {

struct P_Oktra_CommitDatabaseSQLite : SharedClass<P_Oktra_CommitDatabaseSQLite, CommitDatabaseSQLite> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
