#pragma once
// pyoktra.StreamDecoding: a codec's decoder over a pyoktra.ValueBlob, made by
// `StreamCodecInstancing.create_decoder`.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class StreamCodecInstancing;
class StreamDecoding;
class ValueBlob;
}  // namespace Oktra

namespace Oktra::Python {

// A decoder reads its blob in place: the blob value travels with it, and every handle of the
// decoder (`stream_reading()`) shares this pair, so the bytes live as long as any reader of them.
struct BlobDecoding {
    std::shared_ptr<ValueBlob> blob;
    std::shared_ptr<StreamDecoding> decoder;  // released first

    static std::shared_ptr<BlobDecoding> make(const StreamCodecInstancing& codec, std::shared_ptr<ValueBlob> blob);
};

struct P_Oktra_StreamDecoding : SharedClass<P_Oktra_StreamDecoding, BlobDecoding> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
