/*
 * Binds the token encoder, decoder and sizer into one codec under its registered name;
 * `StreamCodecOf` holds the instance, and this class only gives access to it.
 */
#include "Oktra_StreamTokenBinaryCodec.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamCodecOf.h"
#include "Oktra_StreamTokenBinaryDecoder.h"
#include "Oktra_StreamTokenBinaryEncoder.h"
#include "Oktra_StreamTokenBinarySizer.h"

namespace Oktra {

const std::shared_ptr<StreamCodecInstancing>& StreamTokenBinaryCodec::instance() {
    return StreamCodecOf<StreamTokenBinaryEncoder, StreamTokenBinaryDecoder, StreamTokenBinarySizer>::instance(
        CodecNames::StreamTokenBinary);
}

}  // namespace Oktra
