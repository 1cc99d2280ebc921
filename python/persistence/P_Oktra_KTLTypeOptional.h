#pragma once
// pyoktra.KTLTypeOptional: the type optional<element>, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLTypeOptional;
}

namespace Oktra::Python {

struct P_Oktra_KTLTypeOptional : SharedClass<P_Oktra_KTLTypeOptional, const KTLTypeOptional> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
