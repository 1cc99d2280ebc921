#pragma once
// pyoktra.BlobStream: the handle of a blob uploaded to a store in pieces, shared with the store
// that made it; its getters read the live record. Made only by a database's
// blob_stream_create.

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobStream;
}

namespace Oktra::Python {

struct P_Oktra_BlobStream : SharedClass<P_Oktra_BlobStream, BlobStream> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
