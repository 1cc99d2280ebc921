#pragma once
// pyoktra.KTLClub: a club of a KTL model, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLClub;
}

namespace Oktra::Python {

struct P_Oktra_KTLClub : SharedClass<P_Oktra_KTLClub, const KTLClub> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
