#pragma once
// pyoktra.KTLBuilderPart: which lines of a builder's assembled text came from which source.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLBuilderPart;
}

namespace Oktra::Python {

struct P_Oktra_KTLBuilderPart : SharedClass<P_Oktra_KTLBuilderPart, const KTLBuilderPart> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
