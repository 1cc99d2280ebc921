#pragma once
// pyoktra.CommitSynchronizerInfoTransmit: what one direction of a sync moved, a copy owned by
// the object.

#include "Oktra_CommitSynchronizer.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_CommitSynchronizerInfoTransmit
    : RecordClass<P_Oktra_CommitSynchronizerInfoTransmit, CommitSynchronizerInfoTransmit> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
