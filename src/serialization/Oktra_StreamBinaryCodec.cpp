#include "Oktra_StreamBinaryCodec.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamBinaryDecoder.h"
#include "Oktra_StreamBinaryEncoder.h"
#include "Oktra_StreamBinarySizer.h"

namespace Oktra {

const std::shared_ptr<StreamCodecInstancing>& StreamBinaryCodec::instance() {
    // Never destroyed: encoders may still be made while other statics are torn down.
    static const auto* codec = new std::shared_ptr<StreamCodecInstancing>(std::make_shared<StreamBinaryCodec>());
    return *codec;
}

std::string StreamBinaryCodec::name() const { return CodecNames::StreamBinary; }

std::shared_ptr<StreamEncoding> StreamBinaryCodec::createEncoder() const { return StreamBinaryEncoder::make(); }

std::shared_ptr<StreamDecoding> StreamBinaryCodec::createDecoder(const Blob& blob) const {
    return StreamBinaryDecoder::make(blob);
}

std::shared_ptr<StreamSizing> StreamBinaryCodec::createSizer() const { return StreamBinarySizer::make(); }

}  // namespace Oktra
