#pragma once
// pyoktra.Path: builds paths (static factories, appending methods, "/" and "/="); the only
// instantiable path class. `const()` hands out a pyoktra.PathConst over the same runtime path.

#include "P_Oktra_Object.h"

namespace Oktra {
class Path;
}

namespace Oktra::Python {

struct P_Oktra_Path : SharedClass<P_Oktra_Path, Path> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
