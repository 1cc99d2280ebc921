/*
 * Hands the byte source to the inherited reader; make uses plain new because make_shared cannot
 * reach the private constructor.
 */
#include "Oktra_StreamBinaryReader.h"

#include "Oktra_Constants.h"

namespace Oktra {

std::shared_ptr<StreamBinaryReader> StreamBinaryReader::make(std::shared_ptr<StreamRawReading> source) {
    return std::shared_ptr<StreamBinaryReader>(new StreamBinaryReader(std::move(source)));
}

std::string StreamBinaryReader::codecName() const {
    return CodecNames::StreamBinary;
}

}  // namespace Oktra
