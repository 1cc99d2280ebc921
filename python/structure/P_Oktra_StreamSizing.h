#pragma once
// pyoktra.StreamSizing: the encoded sizes of fixed-size fields and arrays under one codec, made
// by `StreamCodecInstancing.create_sizer`.

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamSizing;
}

namespace Oktra::Python {

struct P_Oktra_StreamSizing : SharedClass<P_Oktra_StreamSizing, StreamSizing> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
