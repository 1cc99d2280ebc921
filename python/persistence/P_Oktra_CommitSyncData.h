#pragma once
// pyoktra.CommitSyncData: what a commit database hands a synchronizer (its codec name, the
// digest of its definitions and the data of the asked commits), shared and never changed.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitSyncData;
}

namespace Oktra::Python {

struct P_Oktra_CommitSyncData : SharedClass<P_Oktra_CommitSyncData, const CommitSyncData> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
