#pragma once
// pyoktra.AttachmentFunctionPoolFunctions: the functions of an attachment function pool, by attribute and by subscript.

#include "P_Oktra_Object.h"

namespace Oktra {
class AttachmentFunctionPool;
}

namespace Oktra::Python {

struct P_Oktra_AttachmentFunctionPoolFunctions
    : SharedClass<P_Oktra_AttachmentFunctionPoolFunctions, AttachmentFunctionPool> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
