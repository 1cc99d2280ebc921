#pragma once
// pyoktra.BlobLayout: the layout of one blob element (a data type and 1 to 255 components),
// held as the object's own copy. Ordered by data type, then components; unhashable.

#include "Oktra_BlobLayout.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_BlobLayout : RecordClass<P_Oktra_BlobLayout, BlobLayout> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
