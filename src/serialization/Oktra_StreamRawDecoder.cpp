/*
 * Configures the shared blob decoder for the raw form through one Format used by all raw decoders.
 */
#include "Oktra_StreamRawDecoder.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamLocations.h"

namespace Oktra {

namespace {

const StreamBlobDecoder::Format& rawFormat() {
    static const StreamBlobDecoder::Format format = [] {
        StreamBlobDecoder::Format built;
        built.codecName = CodecNames::StreamRaw;
        built.component = Components::StreamRawDecoder;
        // Each field kind gets the same text, so a short read does not tell which kind failed.
        built.shortRead.fill(StreamLocations("StreamRawDecoder").operation("_checkEOS"));
        built.wholeArrays = true;
        return built;
    }();
    return format;
}

}  // namespace

StreamRawDecoder::StreamRawDecoder(const Blob& blob) : StreamBlobDecoder(blob, rawFormat()) {}

std::shared_ptr<StreamRawDecoder> StreamRawDecoder::make(const Blob& blob) {
    // std::make_shared could not reach the private constructor.
    return std::shared_ptr<StreamRawDecoder>(new StreamRawDecoder(blob));
}

}  // namespace Oktra
