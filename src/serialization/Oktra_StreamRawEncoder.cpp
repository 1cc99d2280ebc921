/*
 * Configures the shared blob encoder for the raw form; the encoding itself is done by the base
 * class.
 */
#include "Oktra_StreamRawEncoder.h"

#include "Oktra_Constants.h"
#include "Oktra_StreamLocations.h"

namespace Oktra {

namespace {

const StreamBlobEncoder::Format& rawFormat() {
    // The base class keeps a reference to this Format, so it has to be static; it is built once,
    // on first use, thread-safely.
    static const StreamBlobEncoder::Format format = [] {
        const StreamLocations locations("StreamRawEncoder");
        StreamBlobEncoder::Format built;
        built.codecName = CodecNames::StreamRaw;
        built.component = Components::StreamRawEncoder;
        for (unsigned kind = 0; kind < streamFieldKindCount; ++kind) {
            built.write[kind] = locations.write(static_cast<StreamToken>(kind));
            // StreamLocations fills array texts for UInt8 to Double only; the other kinds are
            // copied along to keep both tables indexed by token.
            built.arrayWrite[kind] = locations.writeArray(static_cast<StreamToken>(kind));
        }
        built.endEncoding = locations.operation("endEncoding");
        built.refuseEmptyArraysWhenEnded = true;
        return built;
    }();
    return format;
}

}  // namespace

StreamRawEncoder::StreamRawEncoder() : StreamBlobEncoder(rawFormat()) {}

std::shared_ptr<StreamRawEncoder> StreamRawEncoder::make() {
    return std::shared_ptr<StreamRawEncoder>(new StreamRawEncoder());
}

}  // namespace Oktra
