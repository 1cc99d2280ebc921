#pragma once
// pyoktra.ValueProgram: a recorded program of opcodes (of a commit, an evaluation action or a
// mutable state), indexed by document: which documents a Document_Set replaces, and which
// opcodes touch one document. Read-only; the program is shared with whoever made it.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueProgram;
}

namespace Oktra::Python {

struct P_Oktra_ValueProgram : SharedClass<P_Oktra_ValueProgram, const ValueProgram> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
