#pragma once
// pyoktra.DatabaseRemote: the driver of a database that a server serves, for programs that want
// the driver rather than the facade; hands out its Databasing face, shared.

#include "P_Oktra_Object.h"

namespace Oktra {
class DatabaseRemote;
}

namespace Oktra::Python {

// The service a database client connects to when none is given: the default belongs to the
// Python classes, the runtime factories take the service explicitly.
inline constexpr const char* defaultDatabaseService = "54322";

struct P_Oktra_DatabaseRemote : SharedClass<P_Oktra_DatabaseRemote, DatabaseRemote> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
