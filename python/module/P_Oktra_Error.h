#pragma once
// pyoktra.Error: one runtime Error carried as a value (not an exception), held as a copy.

#include "Oktra_Error.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Error : RecordClass<P_Oktra_Error, Error> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
