#pragma once
// pyoktra.ValueBlobId: a blob_id value (code 12), made from a layout and a blob's bytes.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueBlobId;
}

namespace Oktra::Python {

struct P_Oktra_ValueBlobId : SharedValueClass<P_Oktra_ValueBlobId, ValueBlobId> {
    static constexpr TypeCode code = TypeCode::BlobId;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // INVALID: the shared invalid id.
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
