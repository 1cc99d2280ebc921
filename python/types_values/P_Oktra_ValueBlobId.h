#pragma once
// pyoktra.ValueBlobId: a blob_id value (code 12). The constructor, the id of a blob's bytes under
// a layout, comes with the BlobLayout class; until then ids come from texts and the runtime.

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
