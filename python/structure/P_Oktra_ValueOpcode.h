#pragma once
// pyoktra.ValueOpcode: the list form of opcodes: encode into a blob, decode a blob, write to and
// read from a stream. Static methods only.

#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_ValueOpcode : BareClass<P_Oktra_ValueOpcode> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
