#pragma once
// pyoktra.CommitStateTraceProgram: one program of a trace, the header of its commit (none for
// the pending mutations of a mutable state) and what each of its opcodes did. Read-only.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitStateTraceProgram;
}

namespace Oktra::Python {

struct P_Oktra_CommitStateTraceProgram : SharedClass<P_Oktra_CommitStateTraceProgram, const CommitStateTraceProgram> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
