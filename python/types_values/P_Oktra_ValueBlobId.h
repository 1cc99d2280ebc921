#pragma once
// pyoktra.ValueBlobId: a blob_id value (code 12).

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueBlobId;
}

namespace Oktra::Python {

struct P_Oktra_ValueBlobId : SharedClass<P_Oktra_ValueBlobId, ValueBlobId> {
    static const ClassSpec spec;
    // INVALID: the shared invalid id.
    static void attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
