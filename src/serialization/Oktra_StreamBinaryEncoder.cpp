/*
 * Fills in the binary form's error texts and end-of-stream rules once and passes them to
 * StreamBlobEncoder, which builds the bytes.
 */
#include "Oktra_StreamBinaryEncoder.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamLocations.h"

namespace Oktra {

namespace {

const StreamBlobEncoder::Format& binaryFormat() {
    // Encoders may refer to this object for as long as they live, hence the static; its
    // initialisation runs once, even with several threads.
    static const StreamBlobEncoder::Format format = [] {
        const StreamLocations locations("StreamBinaryEncoder");
        StreamBlobEncoder::Format built;
        built.codecName = CodecNames::StreamBinary;
        built.component = Components::StreamBinaryEncoder;
        for (unsigned kind = 0; kind < streamFieldKindCount; ++kind) {
            built.write[kind] = locations.write(static_cast<StreamToken>(kind));
        }
        // An array is written as its elements, each checked as its scalar.
        built.arrayWrite = built.write;
        built.endEncoding = locations.operation("endEncoding");
        // An empty array returns before the ended check, so it passes even after endEncoding.
        built.refuseEmptyArraysWhenEnded = false;
        return built;
    }();
    return format;
}

}  // namespace

StreamBinaryEncoder::StreamBinaryEncoder(Private) : StreamBlobEncoder(binaryFormat()) {}

std::shared_ptr<StreamBinaryEncoder> StreamBinaryEncoder::make() {
    return std::make_shared<StreamBinaryEncoder>(Private{});
}

}  // namespace Oktra
