#pragma once
// pyoktra.KTLDefinitions: a KTL definitions model, shared and never changed from Python. Made by
// the builder's parse, by the decoders of its binary, JSON and Bson forms and by the
// conversions from runtime definitions.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLDefinitions;
}

namespace Oktra::Python {

struct P_Oktra_KTLDefinitions : SharedClass<P_Oktra_KTLDefinitions, const KTLDefinitions> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
