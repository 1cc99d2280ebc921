#pragma once
// pyoktra.SQLite: the connection of a database file, shared with its database, to read the
// engine's configuration and pragmas; the static is_sqlite3 tests a file's header.

#include "P_Oktra_Object.h"

namespace Oktra {
class SQLite;
}

namespace Oktra::Python {

struct P_Oktra_SQLite : SharedClass<P_Oktra_SQLite, SQLite> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
