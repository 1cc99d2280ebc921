#pragma once
// pyoktra.KTLBuilder: KTL sources gathered into one text, one text at a time or from the .ktl
// files of a folder, and parsed into KTL definitions and runtime definitions.

#include "P_Oktra_Object.h"

namespace Oktra {
class KTLBuilder;
}

namespace Oktra::Python {

struct P_Oktra_KTLBuilder : SharedClass<P_Oktra_KTLBuilder, KTLBuilder> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
