#pragma once
// pyoktra.DefinitionsMapper: the carrying of types, values and attachments of one registry over to another.

#include "P_Oktra_Object.h"

namespace Oktra {
class DefinitionsMapper;
}

namespace Oktra::Python {

struct P_Oktra_DefinitionsMapper : SharedClass<P_Oktra_DefinitionsMapper, const DefinitionsMapper> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
