#pragma once
// pyoktra.BlobArray: the scalars of a blob as a writable flat array, by the sequence and the
// buffer protocols, in place. Shares its runtime view with BlobArray.blob_view().

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobArray;
}

namespace Oktra::Python {

struct P_Oktra_BlobArray : SharedClass<P_Oktra_BlobArray, BlobArray> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
