#pragma once
// pyoktra.BlobPackDescriptor: the named regions wanted in a new BlobPack, in order.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobPackDescriptor;
}

namespace Oktra::Python {

struct P_Oktra_BlobPackDescriptor : SharedClass<P_Oktra_BlobPackDescriptor, BlobPackDescriptor> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
