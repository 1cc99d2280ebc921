#pragma once
// pyoktra.CommitDatabaseRemote: the driver of a commit database that a server serves, for
// programs that want the driver (and its measures of the link) rather than the facade; hands
// out its CommitDatabasing face, shared.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitDatabaseRemote;
}

namespace Oktra::Python {

// The service a commit-database client connects to when none is given: the default belongs to
// the Python classes, the runtime factories take the service explicitly.
inline constexpr const char* defaultCommitDatabaseService = "54321";

struct P_Oktra_CommitDatabaseRemote : SharedClass<P_Oktra_CommitDatabaseRemote, CommitDatabaseRemote> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
