#pragma once
// pyoktra.ValueBlob: a blob value (code 16), an immutable byte sequence, readable through the
// sequence protocol and as a read-only buffer.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueBlob;
}

namespace Oktra::Python {

struct P_Oktra_ValueBlob : SharedValueClass<P_Oktra_ValueBlob, ValueBlob> {
    static constexpr TypeCode code = TypeCode::Blob;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
