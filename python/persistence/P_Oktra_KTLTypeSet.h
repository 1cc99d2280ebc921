#pragma once
// pyoktra.KTLTypeSet: the type set<element>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeSet;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeSet : SharedClass<P_Oktra_KTLTypeSet, const KTLTypeSet> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
