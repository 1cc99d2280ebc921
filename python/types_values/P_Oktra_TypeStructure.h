#pragma once
// pyoktra.TypeStructure: a structure (code 28), made by Definitions.create_structure from a descriptor.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeStructure;
}

namespace Oktra::Python {

struct P_Oktra_TypeStructure : SharedTypeClass<P_Oktra_TypeStructure, TypeStructure> {
    static constexpr TypeCode code = TypeCode::Structure;
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
