#pragma once
// pyoktra.StreamRawReading: a byte source (a blob, a file, a shared-memory region), as the
// `stream_raw_reading()` of a source hands it out; the field readers are made over it.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamRawReading;
}

namespace Oktra::Python {

struct P_Oktra_StreamRawReading : SharedClass<P_Oktra_StreamRawReading, StreamRawReading> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
