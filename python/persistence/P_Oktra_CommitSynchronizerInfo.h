#pragma once
// pyoktra.CommitSynchronizerInfo: what one sync did, a copy owned by the object; later syncs do
// not change it.

#include "Oktra_CommitSynchronizer.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_CommitSynchronizerInfo : RecordClass<P_Oktra_CommitSynchronizerInfo, CommitSynchronizerInfo> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
