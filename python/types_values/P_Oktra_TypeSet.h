#pragma once
// pyoktra.TypeSet: the type set<element>, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeSet;
}

namespace Oktra::Python {

struct P_Oktra_TypeSet : SharedTypeClass<P_Oktra_TypeSet, TypeSet> {
    static constexpr TypeCode code = TypeCode::Set;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
