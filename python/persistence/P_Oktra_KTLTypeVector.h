#pragma once
// pyoktra.KTLTypeVector: the type vector<element>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeVector;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeVector : SharedClass<P_Oktra_KTLTypeVector, const KTLTypeVector> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
