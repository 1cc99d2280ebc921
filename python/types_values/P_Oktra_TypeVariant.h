#pragma once
// pyoktra.TypeVariant: the type variant<T0, ...>: a choice among 1 to 256 member types, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeVariant;
}

namespace Oktra::Python {

struct P_Oktra_TypeVariant : SharedTypeClass<P_Oktra_TypeVariant, TypeVariant> {
    static constexpr TypeCode code = TypeCode::Variant;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
