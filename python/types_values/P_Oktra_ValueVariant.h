#pragma once
// pyoktra.ValueVariant: a variant value (code 26): always a value of one of its alternatives.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueVariant;
}

namespace Oktra::Python {

struct P_Oktra_ValueVariant : SharedValueClass<P_Oktra_ValueVariant, ValueVariant> {
    static constexpr TypeCode code = TypeCode::Variant;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
