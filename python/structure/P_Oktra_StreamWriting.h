#pragma once
// pyoktra.StreamWriting: any runtime field writer or encoder, as the `stream_writing()` of a
// writer or an encoder hands it out; the argument of the `write` functions of the other classes.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamWriting;
}

namespace Oktra::Python {

struct P_Oktra_StreamWriting : SharedClass<P_Oktra_StreamWriting, StreamWriting> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
