#pragma once
// pyoktra.KTLFunctionPrototype: the name, parameters and return type of a KTL function.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLFunctionPrototype;
}

namespace Oktra::Python {

struct P_Oktra_KTLFunctionPrototype : SharedClass<P_Oktra_KTLFunctionPrototype, const KTLFunctionPrototype> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
