#pragma once
// pyoktra.StreamReaderBlob: a byte source over a pyoktra.ValueBlob, read in place.

#include <memory>

#include "P_OktraPinnedBlob.h"
#include "P_Oktra_Object.h"

namespace Oktra {
class StreamReaderBlob;
}  // namespace Oktra

namespace Oktra::Python {

// The source reads its blob in place: the blob value travels with it, pinned, and every handle
// of the source (`stream_raw_reading()`, the readers made over it) shares this pair, so the
// bytes live where they are as long as anything reads them.
struct BlobSource {
    PinnedBlob blob;
    std::shared_ptr<StreamReaderBlob> source;  // released first
};

struct P_Oktra_StreamReaderBlob : SharedClass<P_Oktra_StreamReaderBlob, BlobSource> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
