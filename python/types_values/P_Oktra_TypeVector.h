#pragma once
// pyoktra.TypeVector: the type vector<element>, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeVector;
}

namespace Oktra::Python {

struct P_Oktra_TypeVector : SharedTypeClass<P_Oktra_TypeVector, TypeVector> {
    static constexpr TypeCode code = TypeCode::Vector;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
