#pragma once
// pyoktra.KTLFunctionPool: a function pool of a KTL model.

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_KTLFunctionPool : SharedClass<P_Oktra_KTLFunctionPool, const KTLFunctionPool> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
