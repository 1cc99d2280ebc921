#pragma once
// pyoktra.KTLTypeVariant: the type variant<T0, ...>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeVariant;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeVariant : SharedClass<P_Oktra_KTLTypeVariant, const KTLTypeVariant> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
