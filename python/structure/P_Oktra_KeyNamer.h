#pragma once
// pyoktra.KeyNamer: the name of an instance read from the naming attachments of a registry,
// through any store's AttachmentGetting. Its table is built once, from the registry as it is
// when the namer is made.

#include "P_Oktra_Object.h"

namespace Oktra {
class KeyNamer;
}

namespace Oktra::Python {

struct P_Oktra_KeyNamer : SharedClass<P_Oktra_KeyNamer, const KeyNamer> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
