#pragma once
// pyoktra.KTLTypeMat: the type mat<element, columns, rows>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeMat;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeMat : SharedClass<P_Oktra_KTLTypeMat, const KTLTypeMat> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
