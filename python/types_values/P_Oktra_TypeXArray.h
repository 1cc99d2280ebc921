#pragma once
// pyoktra.TypeXArray: the type xarray<element>, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeXArray;
}

namespace Oktra::Python {

struct P_Oktra_TypeXArray : SharedTypeClass<P_Oktra_TypeXArray, TypeXArray> {
    static constexpr TypeCode code = TypeCode::XArray;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
