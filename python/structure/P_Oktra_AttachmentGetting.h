#pragma once
// pyoktra.AttachmentGetting: the documents of a store read by attachment and key, through any
// runtime object that reads them (a database, the states of a commit database). Shares
// (and keeps alive) the store it came from.

#include "P_Oktra_Object.h"

namespace Oktra {
class AttachmentGetting;
}

namespace Oktra::Python {

struct P_Oktra_AttachmentGetting : SharedClass<P_Oktra_AttachmentGetting, AttachmentGetting> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
