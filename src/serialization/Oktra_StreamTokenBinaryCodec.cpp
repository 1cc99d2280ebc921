#include "Oktra_StreamTokenBinaryCodec.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamTokenBinaryDecoder.h"
#include "Oktra_StreamTokenBinaryEncoder.h"
#include "Oktra_StreamTokenBinarySizer.h"

namespace Oktra {

const std::shared_ptr<StreamCodecInstancing>& StreamTokenBinaryCodec::instance() {
    // Never destroyed: encoders may still be made while other statics are torn down.
    static const auto* codec = new std::shared_ptr<StreamCodecInstancing>(std::make_shared<StreamTokenBinaryCodec>());
    return *codec;
}

std::string StreamTokenBinaryCodec::name() const { return CodecNames::StreamTokenBinary; }

std::shared_ptr<StreamEncoding> StreamTokenBinaryCodec::createEncoder() const {
    return StreamTokenBinaryEncoder::make();
}

std::shared_ptr<StreamDecoding> StreamTokenBinaryCodec::createDecoder(const Blob& blob) const {
    return StreamTokenBinaryDecoder::make(blob);
}

std::shared_ptr<StreamSizing> StreamTokenBinaryCodec::createSizer() const { return StreamTokenBinarySizer::make(); }

}  // namespace Oktra
