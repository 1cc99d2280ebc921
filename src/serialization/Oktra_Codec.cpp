/*
 * Maps three fixed codec names to shared codec instances. The throwing lookup is built on the
 * quiet one, so a codec added to `query` is found by both.
 */
#include "Oktra_Codec.h"

#include "Oktra_CodecErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamRawCodec.h"
#include "Oktra_StreamTokenBinaryCodec.h"

namespace Oktra {

std::shared_ptr<StreamCodecInstancing> Codec::query(const std::string& name) {
    if (name == CodecNames::StreamRaw) return StreamRawCodec::instance();
    if (name == CodecNames::StreamBinary) return StreamBinaryCodec::instance();
    if (name == CodecNames::StreamTokenBinary) return StreamTokenBinaryCodec::instance();
    return nullptr;
}

std::shared_ptr<StreamCodecInstancing> Codec::check(const std::string& name) {
    std::shared_ptr<StreamCodecInstancing> codec = query(name);
    // The name goes into the error as given, so a wrong case shows.
    if (!codec) throw CodecErrors::unknownCodec(Components::Codec, name);
    return codec;
}

}  // namespace Oktra
