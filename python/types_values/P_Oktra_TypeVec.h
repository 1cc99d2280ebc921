#pragma once
// pyoktra.TypeVec: the type vec<element, size>: a fixed number of numbers of one numeric type, held as a shared runtime
// type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeVec;
}

namespace Oktra::Python {

struct P_Oktra_TypeVec : SharedTypeClass<P_Oktra_TypeVec, TypeVec> {
    static constexpr TypeCode code = TypeCode::Vec;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
