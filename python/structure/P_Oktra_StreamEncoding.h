#pragma once
// pyoktra.StreamEncoding: a codec's encoder into a blob of its own, made by
// `StreamCodecInstancing.create_encoder`; `end_encoding()` hands the blob out once.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamEncoding;
}

namespace Oktra::Python {

struct P_Oktra_StreamEncoding : SharedClass<P_Oktra_StreamEncoding, StreamEncoding> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
