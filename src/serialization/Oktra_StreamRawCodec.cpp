/*
 * Binds the raw encoder, decoder and sizer classes into one codec.
 */
#include "Oktra_StreamRawCodec.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamCodecOf.h"
#include "Oktra_StreamRawDecoder.h"
#include "Oktra_StreamRawEncoder.h"
#include "Oktra_StreamRawSizer.h"

namespace Oktra {

const std::shared_ptr<StreamCodecInstancing>& StreamRawCodec::instance() {
    // The name counts only on the first call; later calls return the codec already made.
    return StreamCodecOf<StreamRawEncoder, StreamRawDecoder, StreamRawSizer>::instance(CodecNames::StreamRaw);
}

}  // namespace Oktra
