#pragma once
// pyoktra.SharedMemory: a named region of memory shared between processes and mapped into this
// one, made by the static create(...) and open(...); the shared-memory streams read and write it.

#include "P_Oktra_Object.h"

namespace Oktra {
class SharedMemory;
}

namespace Oktra::Python {

struct P_Oktra_SharedMemory : SharedClass<P_Oktra_SharedMemory, SharedMemory> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
