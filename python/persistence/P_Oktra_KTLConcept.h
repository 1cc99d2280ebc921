#pragma once
// pyoktra.KTLConcept: a concept of a KTL model, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLConcept;
}

namespace Oktra::Python {

struct P_Oktra_KTLConcept : SharedClass<P_Oktra_KTLConcept, const KTLConcept> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
