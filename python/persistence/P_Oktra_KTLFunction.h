#pragma once
// pyoktra.KTLFunction: a function of a KTL function pool.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLFunction;
}

namespace Oktra::Python {

struct P_Oktra_KTLFunction : SharedClass<P_Oktra_KTLFunction, const KTLFunction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
