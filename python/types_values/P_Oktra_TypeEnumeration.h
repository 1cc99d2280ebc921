#pragma once
// pyoktra.TypeEnumeration: an enumeration (code 27), made by Definitions.create_enumeration from a descriptor.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeEnumeration;
}

namespace Oktra::Python {

struct P_Oktra_TypeEnumeration : SharedTypeClass<P_Oktra_TypeEnumeration, TypeEnumeration> {
    static constexpr TypeCode code = TypeCode::Enumeration;
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
