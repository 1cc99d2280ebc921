#pragma once
// pyoktra.KTLAttachmentFunctionPool: an attachment function pool of a KTL model.

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_KTLAttachmentFunctionPool
    : SharedClass<P_Oktra_KTLAttachmentFunctionPool, const KTLAttachmentFunctionPool> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
