#pragma once
// pyoktra.Codec: the codecs by name (query, check) and the three codecs as class constants
// STREAM_RAW, STREAM_BINARY and STREAM_TOKEN_BINARY.

#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_Codec : BareClass<P_Oktra_Codec> {
    static const ClassSpec spec;
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
