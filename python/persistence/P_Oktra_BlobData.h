#pragma once
// pyoktra.BlobData: one blob with its id and layout as carried between two stores, shared with
// the answer and never changed.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobData;
}

namespace Oktra::Python {

struct P_Oktra_BlobData : SharedClass<P_Oktra_BlobData, const BlobData> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
