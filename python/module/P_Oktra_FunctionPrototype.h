#pragma once
// pyoktra.FunctionPrototype: the name, typed parameters and return type of a native function.

#include "P_Oktra_Object.h"

namespace Oktra {
class FunctionPrototype;
}

namespace Oktra::Python {

struct P_Oktra_FunctionPrototype : SharedClass<P_Oktra_FunctionPrototype, const FunctionPrototype> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
