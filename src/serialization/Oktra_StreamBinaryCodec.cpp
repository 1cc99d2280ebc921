/*
 * Binds the binary encoder, decoder and sizer to one codec name through StreamCodecOf; the field
 * work lies in those three classes.
 */
#include "Oktra_StreamBinaryCodec.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamBinaryDecoder.h"
#include "Oktra_StreamBinaryEncoder.h"
#include "Oktra_StreamBinarySizer.h"
#include "Oktra_StreamCodecOf.h"

namespace Oktra {

const std::shared_ptr<StreamCodecInstancing>& StreamBinaryCodec::instance() {
    return StreamCodecOf<StreamBinaryEncoder, StreamBinaryDecoder, StreamBinarySizer>::instance(
        CodecNames::StreamBinary);
}

}  // namespace Oktra
