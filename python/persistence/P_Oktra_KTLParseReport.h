#pragma once
// pyoktra.KTLParseReport: the located errors of one parse of a builder's text.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLParseReport;
}

namespace Oktra::Python {

struct P_Oktra_KTLParseReport : SharedClass<P_Oktra_KTLParseReport, const KTLParseReport> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
