#pragma once
// pyoktra.ValueBlob: a blob value (code 16), an immutable byte sequence, readable through the
// sequence protocol and as a read-only buffer.

#include "P_Oktra_Object.h"

namespace Oktra {
class ValueBlob;
}

namespace Oktra::Python {

struct P_Oktra_ValueBlob : SharedClass<P_Oktra_ValueBlob, ValueBlob> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
