#pragma once
// pyoktra.StreamDecoding: a codec's decoder over a pyoktra.ValueBlob, made by
// `StreamCodecInstancing.create_decoder`.

#include <memory>

#include "P_OktraPinnedBlob.h"
#include "P_Oktra_Object.h"

namespace Oktra {
class StreamCodecInstancing;
class StreamDecoding;
}  // namespace Oktra

namespace Oktra::Python {

// A decoder reads its blob in place: the blob value travels with it, pinned, and every handle of
// the decoder (`stream_reading()`) shares this pair, so the bytes live where they are as long as
// any reader of them.
struct BlobDecoding {
    PinnedBlob blob;
    std::shared_ptr<StreamDecoding> decoder;  // released first

    static std::shared_ptr<BlobDecoding> make(const StreamCodecInstancing& codec, std::shared_ptr<ValueBlob> blob);
};

struct P_Oktra_StreamDecoding : SharedClass<P_Oktra_StreamDecoding, BlobDecoding> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
