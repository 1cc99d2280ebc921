#pragma once
// pyoktra.ValueEnumeration: a enumeration value (code 27): one case of an enumeration, immutable.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueEnumeration;
}

namespace Oktra::Python {

struct P_Oktra_ValueEnumeration : SharedValueClass<P_Oktra_ValueEnumeration, ValueEnumeration> {
    static constexpr TypeCode code = TypeCode::Enumeration;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
