#pragma once
// pyoktra.Attachment: a registered attachment (key type, document type, names), shared.

#include "P_Oktra_Object.h"

namespace Oktra {
class Attachment;
}

namespace Oktra::Python {

struct P_Oktra_Attachment : SharedClass<P_Oktra_Attachment, const Attachment> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
