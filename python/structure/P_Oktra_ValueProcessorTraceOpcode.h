#pragma once
// pyoktra.ValueProcessorTraceOpcode: one entry of a processing trace: the opcode and, when
// applying it failed, the error's text.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueProcessorTraceOpcode;
}

namespace Oktra::Python {

struct P_Oktra_ValueProcessorTraceOpcode
    : SharedClass<P_Oktra_ValueProcessorTraceOpcode, const ValueProcessorTraceOpcode> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
