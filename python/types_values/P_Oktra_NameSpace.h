#pragma once
// pyoktra.NameSpace: a namespace of the data model (a UUId and a display name), held as a copy.
// Equality, order and hash are those of the UUId; the name only enters texts.

#include "Oktra_NameSpace.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_NameSpace : RecordClass<P_Oktra_NameSpace, NameSpace> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // GLOBAL: the global namespace (nil UUId, empty name).
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
