#pragma once
// pyoktra.KeyHelper: static methods that find the attachments and keys of a key type. The
// methods that read a store (collect_keys, missing_attachments) come with the store classes.

#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_KeyHelper : BareClass<P_Oktra_KeyHelper> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
