#pragma once
// pyoktra.Type: no instances; the static operations on any type and the 19 constants that name
// the types without parameters (Type.VOID ... Type.ANY_CONCEPT).

#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Type : BareClass<P_Oktra_Type> {
    static const ClassSpec spec;
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
