#pragma once
// pyoktra.TypeOptional: the type optional<element>, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeOptional;
}

namespace Oktra::Python {

struct P_Oktra_TypeOptional : SharedTypeClass<P_Oktra_TypeOptional, TypeOptional> {
    static constexpr TypeCode code = TypeCode::Optional;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
