#pragma once
// pyoktra.Float16: static conversions between floats and half-precision storage patterns.

#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Float16 : BareClass<P_Oktra_Float16> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
