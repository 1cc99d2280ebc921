#pragma once
// pyoktra.KTLStructure: a structure of a KTL model, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLStructure;
}

namespace Oktra::Python {

struct P_Oktra_KTLStructure : SharedClass<P_Oktra_KTLStructure, const KTLStructure> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
