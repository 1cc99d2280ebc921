#pragma once
// pyoktra.KTLParseError: one located error of a parse: source, line, position and message.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLParseError;
}

namespace Oktra::Python {

struct P_Oktra_KTLParseError : SharedClass<P_Oktra_KTLParseError, const KTLParseError> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
