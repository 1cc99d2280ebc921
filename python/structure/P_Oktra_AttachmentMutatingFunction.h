#pragma once
// pyoktra.AttachmentMutatingFunction: an attachment function that changes documents through an AttachmentMutating.

#include "P_Oktra_Object.h"

namespace Oktra {
class AttachmentFunction;
}

namespace Oktra::Python {

struct P_Oktra_AttachmentMutatingFunction : SharedClass<P_Oktra_AttachmentMutatingFunction, AttachmentFunction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
