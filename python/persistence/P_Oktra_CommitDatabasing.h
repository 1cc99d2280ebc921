#pragma once
// pyoktra.CommitDatabasing: the driver of a commit database (a SQLite file, an in-memory store
// or a remote one), each method one driver operation with no facade between. Shares the
// driver with the object that handed it out; closing through either closes the one driver.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitDatabasing;
}

namespace Oktra::Python {

struct P_Oktra_CommitDatabasing : SharedClass<P_Oktra_CommitDatabasing, CommitDatabasing> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
