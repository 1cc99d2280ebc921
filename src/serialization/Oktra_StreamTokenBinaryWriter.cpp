/*
 * Sets up token writing over a new `StreamBinaryWriter`; a writer cannot be ended, so the base
 * gets no names for errors.
 */
#include "Oktra_StreamTokenBinaryWriter.h"

namespace Oktra {

std::shared_ptr<StreamTokenBinaryWriter> StreamTokenBinaryWriter::make(std::shared_ptr<StreamRawWriting> sink) {
    return std::shared_ptr<StreamTokenBinaryWriter>(
        new StreamTokenBinaryWriter(StreamBinaryWriter::make(std::move(sink))));
}

}  // namespace Oktra
