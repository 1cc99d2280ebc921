#pragma once
// pyoktra.KTLTypeVec: the type vec<element, size>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeVec;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeVec : SharedClass<P_Oktra_KTLTypeVec, const KTLTypeVec> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
