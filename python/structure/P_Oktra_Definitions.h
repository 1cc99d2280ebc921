#pragma once
// pyoktra.Definitions: the mutable registry of concepts, clubs, enumerations, structures and
// attachments, shared; reads go through const(). Other classes (the KTL ones) wrap a registry
// with P_Oktra_Definitions::wrap and read one with P_Oktra_Definitions::shared.

#include "P_Oktra_Object.h"

namespace Oktra {
class Definitions;
}

namespace Oktra::Python {

struct P_Oktra_Definitions : SharedClass<P_Oktra_Definitions, Definitions> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
