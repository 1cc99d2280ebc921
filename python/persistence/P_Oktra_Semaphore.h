#pragma once
// pyoktra.Semaphore: a named binary semaphore shared between processes, made by the static
// create(...) and open(...).

#include "P_Oktra_Object.h"

namespace Oktra {
class Semaphore;
}

namespace Oktra::Python {

struct P_Oktra_Semaphore : SharedClass<P_Oktra_Semaphore, Semaphore> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
