#pragma once
// pyoktra.StreamReading: any runtime field reader, as the `stream_reading()` of a reader or a
// decoder hands it out; the argument of the `read` functions of the other classes.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamReading;
}

namespace Oktra::Python {

struct P_Oktra_StreamReading : SharedClass<P_Oktra_StreamReading, StreamReading> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
