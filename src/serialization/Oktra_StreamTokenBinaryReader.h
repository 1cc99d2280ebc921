#pragma once
// Reads the "StreamTokenBinary" form from a byte source through a "StreamBinaryReader", with the
// checks of the token decoder under its own component and where-texts: a token that cannot be
// read is the end of the stream whatever the source said; a field's own bytes running short fail
// in the source.

#include <memory>

#include "Oktra_StreamBinaryReader.h"
#include "Oktra_StreamFields.h"
#include "Oktra_StreamReading.h"
#include "Oktra_StreamTokenFields.h"

namespace Oktra {

class StreamTokenBinaryReader final : public StreamTokenReaderOf<StreamReading, StreamBinaryReader> {
public:
    static std::shared_ptr<StreamTokenBinaryReader> make(std::shared_ptr<StreamRawReading> source);

    // The array reads, one per kind of the stream's list of array fields; each is written out in
    // the .cpp, so that a count mismatch names its own line.
    OKTRA_STREAM_ARRAY_FIELDS(OKTRA_STREAM_READ_ARRAY_, final)

private:
    explicit StreamTokenBinaryReader(std::shared_ptr<StreamBinaryReader> inner);
};

}  // namespace Oktra
