#pragma once
// pyoktra.KTLEnumeration: an enumeration of a KTL model, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLEnumeration;
}

namespace Oktra::Python {

struct P_Oktra_KTLEnumeration : SharedClass<P_Oktra_KTLEnumeration, const KTLEnumeration> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
