#pragma once
// pyoktra.ValueOpcodeKey: the document an opcode mutates (attachment, instance, concept), an
// independent copy of the runtime key; hashable by the key's cached hash and ordered by
// instance id, then attachment runtime id, then concept runtime id.

#include "Oktra_ValueOpcodeKey.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_ValueOpcodeKey : RecordClass<P_Oktra_ValueOpcodeKey, ValueOpcodeKey> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
