#pragma once
// pyoktra.AttachmentGettingFunction: an attachment function that reads through an AttachmentGetting.

#include "P_Oktra_Object.h"

namespace Oktra {
class AttachmentFunction;
}

namespace Oktra::Python {

struct P_Oktra_AttachmentGettingFunction : SharedClass<P_Oktra_AttachmentGettingFunction, AttachmentFunction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
