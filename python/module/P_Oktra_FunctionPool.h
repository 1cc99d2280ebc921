#pragma once
// pyoktra.FunctionPool: a named pool of native functions; the runtime hands pools to Python, no constructor.

#include "P_Oktra_Object.h"

namespace Oktra {
class FunctionPool;
}

namespace Oktra::Python {

struct P_Oktra_FunctionPool : SharedClass<P_Oktra_FunctionPool, FunctionPool> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
