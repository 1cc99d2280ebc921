#pragma once
// pyoktra.AttachmentMutating: fine-grained mutations of the documents of a store recorded
// through a runtime AttachmentMutating (the mutable state of a commit database), with the
// reads of AttachmentGetting seeing them. Python objects are converted to the type that the
// attachment and the path require before the store records anything. Shares (and keeps
// alive) the store it came from.

#include "P_Oktra_Object.h"

namespace Oktra {
class AttachmentMutating;
}

namespace Oktra::Python {

struct P_Oktra_AttachmentMutating : SharedClass<P_Oktra_AttachmentMutating, AttachmentMutating> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
