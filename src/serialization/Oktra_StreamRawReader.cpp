/*
 * Makes readers of the raw form over a shared byte source.
 */
#include "Oktra_StreamRawReader.h"

#include "Oktra_Constants.h"

namespace Oktra {

std::shared_ptr<StreamRawReader> StreamRawReader::make(std::shared_ptr<StreamRawReading> source) {
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<StreamRawReader>(new StreamRawReader(std::move(source)));
}

std::string StreamRawReader::codecName() const {
    return CodecNames::StreamRaw;
}

}  // namespace Oktra
