/*
 * Sets up token-checked reading from a byte source. `make` wraps the source in a
 * `StreamBinaryReader`, and the base class takes both tokens and fields from that reader, so they
 * come from one position in the source.
 */
#include "Oktra_StreamTokenBinaryReader.h"

namespace Oktra {

namespace {

// Shared by all readers of this class and held by reference in the base, hence static.
const StreamLocations& locations() {
    static const StreamLocations built("StreamTokenBinaryReader");
    return built;
}

}  // namespace

StreamTokenBinaryReader::StreamTokenBinaryReader(std::shared_ptr<StreamBinaryReader> inner)
    : StreamTokenReaderOf(std::move(inner), Components::StreamTokenBinaryReader, locations()) {}

std::shared_ptr<StreamTokenBinaryReader> StreamTokenBinaryReader::make(std::shared_ptr<StreamRawReading> source) {
    return std::shared_ptr<StreamTokenBinaryReader>(
        new StreamTokenBinaryReader(StreamBinaryReader::make(std::move(source))));
}

// A count mismatch names the file and line of the call of `readArray`: one line per array read.
void StreamTokenBinaryReader::readUInt8s(uint8_t* values, uint64_t count) {
    // Each array read keeps its own call, since the line reported for a wrong count is that of the
    // call.
    readArray(values, count);
}
void StreamTokenBinaryReader::readUInt16s(uint16_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryReader::readUInt32s(uint32_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryReader::readUInt64s(uint64_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryReader::readInt8s(int8_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryReader::readInt16s(int16_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryReader::readInt32s(int32_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryReader::readInt64s(int64_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryReader::readFloats(float* values, uint64_t count) {
    readArray(values, count);
}
// For 2 doubles, 27 bytes are consumed: three tokens, the 8-byte count and 16 bytes of elements.
// The count is read as an ordinary UInt64 field, so a wrong token in front of it is reported under
// the UInt64 read, not the array read.
void StreamTokenBinaryReader::readDoubles(double* values, uint64_t count) {
    readArray(values, count);
}

}  // namespace Oktra
