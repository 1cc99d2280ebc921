#pragma once
// pyoktra.TypeTuple: the type tuple<T0, ...>: a fixed list of member types, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeTuple;
}

namespace Oktra::Python {

struct P_Oktra_TypeTuple : SharedTypeClass<P_Oktra_TypeTuple, TypeTuple> {
    static constexpr TypeCode code = TypeCode::Tuple;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
