#pragma once
// pyoktra.BlobEncoderLayout: the value types of one element of a layout, shared with the view
// or encoder that gave it. Not instantiable.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobEncoderLayout;
}

namespace Oktra::Python {

struct P_Oktra_BlobEncoderLayout : SharedClass<P_Oktra_BlobEncoderLayout, const BlobEncoderLayout> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
