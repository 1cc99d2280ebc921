#pragma once
// pyoktra.BlobStatistics: the count and sizes of the blobs a store held when it answered,
// shared with the answer and never changed.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobStatistics;
}

namespace Oktra::Python {

struct P_Oktra_BlobStatistics : SharedClass<P_Oktra_BlobStatistics, const BlobStatistics> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
