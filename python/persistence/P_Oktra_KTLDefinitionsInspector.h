#pragma once
// pyoktra.KTLDefinitionsInspector: the lookups of one KTL definitions model by type name,
// attachment identifier and pool uuid. It keeps the model alive and never changes.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLDefinitionsInspector;
}

namespace Oktra::Python {

struct P_Oktra_KTLDefinitionsInspector : SharedClass<P_Oktra_KTLDefinitionsInspector, const KTLDefinitionsInspector> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
