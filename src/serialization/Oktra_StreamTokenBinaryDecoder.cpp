/*
 * Sets up token-checked reading over a new `StreamBinaryDecoder` of the caller's blob. The base
 * class checks the tokens and takes the fields from that inner decoder; the array reads are
 * spelled out here, each with its own call.
 */
#include "Oktra_StreamTokenBinaryDecoder.h"

namespace Oktra {

namespace {

// The base keeps a reference to this object, so it must outlive every decoder; a static built on
// first use does.
const StreamLocations& locations() {
    static const StreamLocations built("StreamTokenBinaryDecoder");
    return built;
}

}  // namespace

StreamTokenBinaryDecoder::StreamTokenBinaryDecoder(std::shared_ptr<StreamBinaryDecoder> inner)
    : StreamTokenReaderOf(std::move(inner), Components::StreamTokenBinaryDecoder, locations()) {}

std::shared_ptr<StreamTokenBinaryDecoder> StreamTokenBinaryDecoder::make(const Blob& blob) {
    return std::shared_ptr<StreamTokenBinaryDecoder>(new StreamTokenBinaryDecoder(StreamBinaryDecoder::make(blob)));
}

// A count mismatch names the file and line of the call of `readArray`: one line per array read.
void StreamTokenBinaryDecoder::readUInt8s(uint8_t* values, uint64_t count) {
    // The default arguments of `readArray` take file and line at this call, so a shared helper
    // would report one line for all kinds.
    readArray(values, count);
}
void StreamTokenBinaryDecoder::readUInt16s(uint16_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryDecoder::readUInt32s(uint32_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryDecoder::readUInt64s(uint64_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryDecoder::readInt8s(int8_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryDecoder::readInt16s(int16_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryDecoder::readInt32s(int32_t* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryDecoder::readInt64s(int64_t* values, uint64_t count) {
    readArray(values, count);
}
// For 3 floats the stream holds three token bytes, the 8-byte count and 12 bytes of elements, 23
// in all. A stored count of 2 throws before `values` is touched.
void StreamTokenBinaryDecoder::readFloats(float* values, uint64_t count) {
    readArray(values, count);
}
void StreamTokenBinaryDecoder::readDoubles(double* values, uint64_t count) {
    readArray(values, count);
}

}  // namespace Oktra
