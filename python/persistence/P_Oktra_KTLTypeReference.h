#pragma once
// pyoktra.KTLTypeReference: a type named in KTL, unresolved (its type name and domain), shared
// with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeReference;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeReference : SharedClass<P_Oktra_KTLTypeReference, const KTLTypeReference> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
