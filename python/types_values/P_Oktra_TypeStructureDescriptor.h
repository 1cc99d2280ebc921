#pragma once
// pyoktra.TypeStructureDescriptor: the mutable builder of a structure's fields.

#include "P_Oktra_Object.h"

namespace Oktra {
class TypeStructureDescriptor;
}

namespace Oktra::Python {

struct P_Oktra_TypeStructureDescriptor : SharedClass<P_Oktra_TypeStructureDescriptor, TypeStructureDescriptor> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
