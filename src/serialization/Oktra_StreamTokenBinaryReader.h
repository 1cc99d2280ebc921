#pragma once
// Reads the "StreamTokenBinary" form from a byte source through a "StreamBinaryReader", with the
// checks of the token decoder under its own component and where-texts: a token that cannot be
// read is the end of the stream whatever the source said; a field's own bytes running short fail
// in the source.

#include <memory>

#include "Oktra_StreamBinaryReader.h"
#include "Oktra_StreamReading.h"
#include "Oktra_StreamTokenFields.h"

namespace Oktra {

class StreamTokenBinaryReader final : public StreamTokenReaderOf<StreamReading, StreamBinaryReader> {
public:
    static std::shared_ptr<StreamTokenBinaryReader> make(std::shared_ptr<StreamRawReading> source);

    void readUInt8s(uint8_t* values, uint64_t count) final;
    void readUInt16s(uint16_t* values, uint64_t count) final;
    void readUInt32s(uint32_t* values, uint64_t count) final;
    void readUInt64s(uint64_t* values, uint64_t count) final;
    void readInt8s(int8_t* values, uint64_t count) final;
    void readInt16s(int16_t* values, uint64_t count) final;
    void readInt32s(int32_t* values, uint64_t count) final;
    void readInt64s(int64_t* values, uint64_t count) final;
    void readFloats(float* values, uint64_t count) final;
    void readDoubles(double* values, uint64_t count) final;

private:
    explicit StreamTokenBinaryReader(std::shared_ptr<StreamBinaryReader> inner);
};

}  // namespace Oktra
