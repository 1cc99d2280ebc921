#pragma once
// pyoktra.CommitStateTrace: how one document got its value at a state (the attachment and key
// traced, the value the replay produced, the programs replayed, oldest first). Read-only.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitStateTrace;
}

namespace Oktra::Python {

struct P_Oktra_CommitStateTrace : SharedClass<P_Oktra_CommitStateTrace, const CommitStateTrace> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
