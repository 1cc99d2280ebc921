#pragma once
// pyoktra.Html: static functions that render definitions, values and types as HTML and wrap a
// fragment into a page with the module's style sheet.

#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Html : BareClass<P_Oktra_Html> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
