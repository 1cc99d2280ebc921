#pragma once
// pyoktra.KTLTypeKey: the type key<element>, a key of the referenced concept or club, shared
// with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeKey;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeKey : SharedClass<P_Oktra_KTLTypeKey, const KTLTypeKey> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
