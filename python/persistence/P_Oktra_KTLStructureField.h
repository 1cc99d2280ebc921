#pragma once
// pyoktra.KTLStructureField: one field of a KTL structure with its type and default literal.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLStructureField;
}

namespace Oktra::Python {

struct P_Oktra_KTLStructureField : SharedClass<P_Oktra_KTLStructureField, const KTLStructureField> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
