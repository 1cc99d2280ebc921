#pragma once
// pyoktra.BlobPack: named, typed regions in one blob, reached by name as a mapping.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobPack;
}

namespace Oktra::Python {

struct P_Oktra_BlobPack : SharedClass<P_Oktra_BlobPack, BlobPack> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
