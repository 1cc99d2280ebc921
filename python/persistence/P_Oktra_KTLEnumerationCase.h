#pragma once
// pyoktra.KTLEnumerationCase: one case of a KTL enumeration.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLEnumerationCase;
}

namespace Oktra::Python {

struct P_Oktra_KTLEnumerationCase : SharedClass<P_Oktra_KTLEnumerationCase, const KTLEnumerationCase> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
