#pragma once
// pyoktra.ValueVariant: a variant value (code 26): always a value of one of its alternatives.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueVariant;
}

namespace Oktra::Python {

struct P_Oktra_ValueVariant : SharedClass<P_Oktra_ValueVariant, ValueVariant> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
