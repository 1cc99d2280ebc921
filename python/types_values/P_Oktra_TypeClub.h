#pragma once
// pyoktra.TypeClub: a club of concepts (code 31), made by Definitions.create_club, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeClub;
}

namespace Oktra::Python {

struct P_Oktra_TypeClub : SharedTypeClass<P_Oktra_TypeClub, TypeClub> {
    static constexpr TypeCode code = TypeCode::Club;
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
