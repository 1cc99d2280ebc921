/*
 * Sets up token writing over a new `StreamBinaryEncoder`, giving the base the names it needs to
 * report a write after the end.
 */
#include "Oktra_StreamTokenBinaryEncoder.h"

namespace Oktra {

namespace {

// Static because the base keeps only a pointer to it.
const StreamLocations& locations() {
    static const StreamLocations built("StreamTokenBinaryEncoder");
    return built;
}

}  // namespace

StreamTokenBinaryEncoder::StreamTokenBinaryEncoder(std::shared_ptr<StreamBinaryEncoder> inner)
    : StreamTokenWriterOf(std::move(inner), Components::StreamTokenBinaryEncoder, locations()) {}

std::shared_ptr<StreamTokenBinaryEncoder> StreamTokenBinaryEncoder::make() {
    return std::shared_ptr<StreamTokenBinaryEncoder>(new StreamTokenBinaryEncoder(StreamBinaryEncoder::make()));
}

}  // namespace Oktra
