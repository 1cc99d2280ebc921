#pragma once
// pyoktra.FunctionPoolFunctions: the functions of a pool, reachable by attribute and by subscript.

#include "P_Oktra_Object.h"

namespace Oktra {
class FunctionPool;
}

namespace Oktra::Python {

struct P_Oktra_FunctionPoolFunctions : SharedClass<P_Oktra_FunctionPoolFunctions, FunctionPool> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
