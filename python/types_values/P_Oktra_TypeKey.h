#pragma once
// pyoktra.TypeKey: the type key<element>: the key to an instance of a concept, a club member or any concept, held as a
// shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeKey;
}

namespace Oktra::Python {

struct P_Oktra_TypeKey : SharedTypeClass<P_Oktra_TypeKey, TypeKey> {
    static constexpr TypeCode code = TypeCode::Key;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
