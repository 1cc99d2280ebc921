#pragma once
// pyoktra.DefinitionsInspector: lookups of a registry by TypeName and attachment identifier; short type names.

#include "P_Oktra_Object.h"

namespace Oktra {
class DefinitionsInspector;
}

namespace Oktra::Python {

struct P_Oktra_DefinitionsInspector : SharedClass<P_Oktra_DefinitionsInspector, const DefinitionsInspector> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
