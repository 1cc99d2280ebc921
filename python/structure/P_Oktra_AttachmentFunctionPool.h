#pragma once
// pyoktra.AttachmentFunctionPool: a named pool of attachment functions; the runtime hands pools to Python, no
// constructor.

#include "P_Oktra_Object.h"

namespace Oktra {
class AttachmentFunctionPool;
}

namespace Oktra::Python {

struct P_Oktra_AttachmentFunctionPool : SharedClass<P_Oktra_AttachmentFunctionPool, AttachmentFunctionPool> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
