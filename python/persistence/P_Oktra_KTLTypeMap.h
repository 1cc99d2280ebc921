#pragma once
// pyoktra.KTLTypeMap: the type map<key, element>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeMap;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeMap : SharedClass<P_Oktra_KTLTypeMap, const KTLTypeMap> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
