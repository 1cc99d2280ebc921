#pragma once
// pyoktra.BlobEncoder: builds a new blob element by element; open until end_encoding.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobEncoder;
}

namespace Oktra::Python {

struct P_Oktra_BlobEncoder : SharedClass<P_Oktra_BlobEncoder, BlobEncoder> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
