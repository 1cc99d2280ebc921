/*
 * Hands the byte sink to the inherited writer; make uses plain new because make_shared cannot
 * reach the private constructor.
 */
#include "Oktra_StreamBinaryWriter.h"

#include "Oktra_Constants.h"

namespace Oktra {

std::shared_ptr<StreamBinaryWriter> StreamBinaryWriter::make(std::shared_ptr<StreamRawWriting> sink) {
    return std::shared_ptr<StreamBinaryWriter>(new StreamBinaryWriter(std::move(sink)));
}

std::string StreamBinaryWriter::codecName() const {
    return CodecNames::StreamBinary;
}

}  // namespace Oktra
