/*
 * Describes the binary form's error texts and array and offset rules once, and passes that
 * description to StreamBlobDecoder, which does the reading.
 */
#include "Oktra_StreamBinaryDecoder.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamLocations.h"

namespace Oktra {

namespace {

const StreamBlobDecoder::Format& binaryFormat() {
    static const StreamBlobDecoder::Format format = [] {
        const StreamLocations locations("StreamBinaryDecoder");
        StreamBlobDecoder::Format built;
        built.codecName = CodecNames::StreamBinary;
        built.component = Components::StreamBinaryDecoder;
        // Token values serve as array indexes here, so the kinds must stay numbered from 0 without
        // gaps.
        for (unsigned kind = 0; kind < streamFieldKindCount; ++kind) {
            built.shortRead[kind] = locations.read(static_cast<StreamToken>(kind));
        }
        // The raw read has no token and uses the slot just past the last kind.
        built.shortRead[StreamBlobDecoder::rawReadIndex] = locations.operation("read");
        built.boundedSetOffset = locations.operation("setOffset");
        built.wholeArrays = false;
        return built;
    }();
    return format;
}

}  // namespace

StreamBinaryDecoder::StreamBinaryDecoder(Private, const Blob& blob) : StreamBlobDecoder(blob, binaryFormat()) {}

std::shared_ptr<StreamBinaryDecoder> StreamBinaryDecoder::make(const Blob& blob) {
    return std::make_shared<StreamBinaryDecoder>(Private{}, blob);
}

}  // namespace Oktra
