#pragma once
// pyoktra.Function: one native function of a pool, callable with its arguments decoded against its prototype.

#include "P_Oktra_Object.h"

namespace Oktra {
class Function;
}

namespace Oktra::Python {

struct P_Oktra_Function : SharedClass<P_Oktra_Function, Function> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
