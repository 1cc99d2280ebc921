#pragma once
// pyoktra.StreamRawWriting: a byte sink (a blob, a file, a shared-memory region), as the
// `stream_raw_writing()` of a sink hands it out; the field writers are made over it.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamRawWriting;
}

namespace Oktra::Python {

struct P_Oktra_StreamRawWriting : SharedClass<P_Oktra_StreamRawWriting, StreamRawWriting> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
