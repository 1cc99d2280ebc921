#pragma once
// pyoktra.BlobGetting: the blobs of a store read through the store's BlobGetting face, sharing
// (and keeping alive) the store it came from. Each call goes to the store's driver at the time
// of the call.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobGetting;
}

namespace Oktra::Python {

struct P_Oktra_BlobGetting : SharedClass<P_Oktra_BlobGetting, BlobGetting> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
