#pragma once
// pyoktra.KTLLiteralValue: one KTL literal: its domain and its text as written.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLLiteralValue;
}

namespace Oktra::Python {

struct P_Oktra_KTLLiteralValue : SharedClass<P_Oktra_KTLLiteralValue, const KTLLiteralValue> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
