#pragma once
// pyoktra.KTLAttachmentFunction: a function of a KTL attachment function pool.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLAttachmentFunction;
}

namespace Oktra::Python {

struct P_Oktra_KTLAttachmentFunction : SharedClass<P_Oktra_KTLAttachmentFunction, const KTLAttachmentFunction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
