#pragma once
// pyoktra.CommitStateTracing: the tracing face of a commit state or a mutable state, sharing
// the state it was taken from.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitStateTracing;
}

namespace Oktra::Python {

struct P_Oktra_CommitStateTracing : SharedClass<P_Oktra_CommitStateTracing, const CommitStateTracing> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
