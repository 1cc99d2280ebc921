/*
 * Makes writers of the raw form over a shared byte sink.
 */
#include "Oktra_StreamRawWriter.h"

#include "Oktra_Constants.h"

namespace Oktra {

std::shared_ptr<StreamRawWriter> StreamRawWriter::make(std::shared_ptr<StreamRawWriting> sink) {
    // Plain new, since std::make_shared cannot call the private constructor.
    return std::shared_ptr<StreamRawWriter>(new StreamRawWriter(std::move(sink)));
}

std::string StreamRawWriter::codecName() const {
    return CodecNames::StreamRaw;
}

}  // namespace Oktra
