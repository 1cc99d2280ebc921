#pragma once
// pyoktra.StreamCodecInstancing: one codec ("StreamBinary", "StreamRaw", "StreamTokenBinary"),
// the factory of its encoders, decoders and sizers; the `stream_codec_instancing` argument of
// the encode and decode functions of the other classes. Every wrapper of a codec shares its one
// process-wide instance.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamCodecInstancing;
}

namespace Oktra::Python {

struct P_Oktra_StreamCodecInstancing : SharedClass<P_Oktra_StreamCodecInstancing, StreamCodecInstancing> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
