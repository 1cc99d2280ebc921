#pragma once
// pyoktra.DatabaseSQLite: the SQLite driver of a key/value database itself, for programs that
// want the driver rather than the facade; hands out its connection and its Databasing face,
// both shared.

#include "P_Oktra_Object.h"

namespace Oktra {
class DatabaseSQLite;
}

namespace Oktra::Python {

struct P_Oktra_DatabaseSQLite : SharedClass<P_Oktra_DatabaseSQLite, DatabaseSQLite> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
