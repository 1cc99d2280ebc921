#pragma once
// pyoktra.TypeMat: the type mat<element, columns, rows>: a matrix of numbers of one numeric type, held as a shared
// runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeMat;
}

namespace Oktra::Python {

struct P_Oktra_TypeMat : SharedTypeClass<P_Oktra_TypeMat, TypeMat> {
    static constexpr TypeCode code = TypeCode::Mat;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
