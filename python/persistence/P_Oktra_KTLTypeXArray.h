#pragma once
// pyoktra.KTLTypeXArray: the type xarray<element>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeXArray;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeXArray : SharedClass<P_Oktra_KTLTypeXArray, const KTLTypeXArray> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
