#pragma once
// pyoktra.BlobView: the elements of a blob under a layout, read in place (a number, or a vec of
// numbers for several components). Read-only: its buffer export refuses writable requests.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobView;
}

namespace Oktra::Python {

struct P_Oktra_BlobView : SharedClass<P_Oktra_BlobView, BlobView> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
