#pragma once
// pyoktra.KTLTypeTuple: the type tuple<T0, ...>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeTuple;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeTuple : SharedClass<P_Oktra_KTLTypeTuple, const KTLTypeTuple> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
