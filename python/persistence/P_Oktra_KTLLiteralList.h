#pragma once
// pyoktra.KTLLiteralList: a brace list of KTL literals, the default of a field.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLLiteralList;
}

namespace Oktra::Python {

struct P_Oktra_KTLLiteralList : SharedClass<P_Oktra_KTLLiteralList, const KTLLiteralList> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
