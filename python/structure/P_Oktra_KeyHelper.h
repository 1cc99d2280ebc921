#pragma once
// pyoktra.KeyHelper: static methods that find the attachments of a type, and the keys and
// missing attachments of a key type or key in a store read through its AttachmentGetting.

#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_KeyHelper : BareClass<P_Oktra_KeyHelper> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
