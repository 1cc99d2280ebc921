#pragma once
// pyoktra.ValueProcessorTrace: what a traced processing did, one entry per opcode applied or
// failed. Read-only.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueProcessorTrace;
}

namespace Oktra::Python {

struct P_Oktra_ValueProcessorTrace : SharedClass<P_Oktra_ValueProcessorTrace, const ValueProcessorTrace> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
