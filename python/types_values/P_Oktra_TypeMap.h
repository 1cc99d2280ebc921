#pragma once
// pyoktra.TypeMap: the type map<key, element>, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeMap;
}

namespace Oktra::Python {

struct P_Oktra_TypeMap : SharedTypeClass<P_Oktra_TypeMap, TypeMap> {
    static constexpr TypeCode code = TypeCode::Map;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
