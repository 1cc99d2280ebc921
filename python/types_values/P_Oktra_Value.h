#pragma once
// pyoktra.Value: no instances; the static operations on values of every kind.

#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Value : BareClass<P_Oktra_Value> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
