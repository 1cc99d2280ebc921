#pragma once
// pyoktra.ValueXArray: an xarray value (code 24), elements at stable positions (UUIds), seen
// both by position and by index; END is the end marker, the nil position.

#include "P_OktraWrapping.h"
#include "P_Oktra_ContainerValues.h"

namespace Oktra {
class ValueXArray;
}

namespace Oktra::Python {

struct P_Oktra_TypeXArray;

struct P_Oktra_ValueXArray : SharedValueClass<P_Oktra_ValueXArray, ValueXArray> {
    static constexpr TypeCode code = TypeCode::XArray;
    using TypeClass = P_Oktra_TypeXArray;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // END: the shared nil UUId value, the one ValueUUId.INVALID holds.
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
