#pragma once
// pyoktra.ValueBlobId: a blob_id value (code 12). The constructor, the id of a blob's bytes under
// a layout, comes with the BlobLayout class; until then ids come from texts and the runtime.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueBlobId;
}

namespace Oktra::Python {

struct P_Oktra_ValueBlobId : SharedValueClass<P_Oktra_ValueBlobId, ValueBlobId> {
    static constexpr TypeCode code = TypeCode::BlobId;
    static const ClassSpec spec;
    // INVALID: the shared invalid id.
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
