#include "Oktra_StreamRawCodec.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamRawDecoder.h"
#include "Oktra_StreamRawEncoder.h"
#include "Oktra_StreamRawSizer.h"

namespace Oktra {

const std::shared_ptr<StreamCodecInstancing>& StreamRawCodec::instance() {
    // Never destroyed: encoders may still be made while other statics are torn down.
    static const auto* codec = new std::shared_ptr<StreamCodecInstancing>(std::make_shared<StreamRawCodec>());
    return *codec;
}

std::string StreamRawCodec::name() const { return CodecNames::StreamRaw; }

std::shared_ptr<StreamEncoding> StreamRawCodec::createEncoder() const { return StreamRawEncoder::make(); }

std::shared_ptr<StreamDecoding> StreamRawCodec::createDecoder(const Blob& blob) const {
    return StreamRawDecoder::make(blob);
}

std::shared_ptr<StreamSizing> StreamRawCodec::createSizer() const { return StreamRawSizer::make(); }

}  // namespace Oktra
