#pragma once
// pyoktra.KTLAttachment: an attachment of a KTL model, shared with the model that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLAttachment;
}

namespace Oktra::Python {

struct P_Oktra_KTLAttachment : SharedClass<P_Oktra_KTLAttachment, const KTLAttachment> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
