#pragma once
// pyoktra.TypeEnumerationDescriptor: the mutable builder of an enumeration's cases.

#include "P_Oktra_Object.h"

namespace Oktra {
class TypeEnumerationDescriptor;
}

namespace Oktra::Python {

struct P_Oktra_TypeEnumerationDescriptor : SharedClass<P_Oktra_TypeEnumerationDescriptor, TypeEnumerationDescriptor> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
