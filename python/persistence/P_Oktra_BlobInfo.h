#pragma once
// pyoktra.BlobInfo: what a store reported of one stored blob (id, layout, size, chunked, row
// id), shared with the answer and never changed. Made only by the stores' blob_info(s).

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobInfo;
}

namespace Oktra::Python {

struct P_Oktra_BlobInfo : SharedClass<P_Oktra_BlobInfo, const BlobInfo> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
