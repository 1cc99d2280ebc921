#pragma once
// pyoktra.StreamReaderBlob: a byte source over a pyoktra.ValueBlob, read in place.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamReaderBlob;
class ValueBlob;
}  // namespace Oktra

namespace Oktra::Python {

// The source reads its blob in place: the blob value travels with it, and every handle of the
// source (`stream_raw_reading()`, the readers made over it) shares this pair, so the bytes live
// as long as anything reads them.
struct BlobSource {
    std::shared_ptr<ValueBlob> blob;
    std::shared_ptr<StreamReaderBlob> source;  // released first
};

struct P_Oktra_StreamReaderBlob : SharedClass<P_Oktra_StreamReaderBlob, BlobSource> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

}  // namespace Oktra::Python
