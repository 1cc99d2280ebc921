#pragma once
// The array operation of a stream chosen by element type, for code that is generic over the
// numeric kinds: `writeArrayTo(stream, values, count)` calls `writeUInt16s` for uint16_t values.

#include <cstdint>

namespace Oktra {

#define OKTRA_STREAM_ARRAY_OPERATIONS(Type, Name)                                          \
    template <class Writer>                                                                  \
    void writeArrayTo(Writer& writer, const Type* values, uint64_t count) {                  \
        writer.write##Name(values, count);                                                   \
    }                                                                                        \
    template <class Reader>                                                                  \
    void readArrayFrom(Reader& reader, Type* values, uint64_t count) {                       \
        reader.read##Name(values, count);                                                    \
    }

OKTRA_STREAM_ARRAY_OPERATIONS(uint8_t, UInt8s)
OKTRA_STREAM_ARRAY_OPERATIONS(uint16_t, UInt16s)
OKTRA_STREAM_ARRAY_OPERATIONS(uint32_t, UInt32s)
OKTRA_STREAM_ARRAY_OPERATIONS(uint64_t, UInt64s)
OKTRA_STREAM_ARRAY_OPERATIONS(int8_t, Int8s)
OKTRA_STREAM_ARRAY_OPERATIONS(int16_t, Int16s)
OKTRA_STREAM_ARRAY_OPERATIONS(int32_t, Int32s)
OKTRA_STREAM_ARRAY_OPERATIONS(int64_t, Int64s)
OKTRA_STREAM_ARRAY_OPERATIONS(float, Floats)
OKTRA_STREAM_ARRAY_OPERATIONS(double, Doubles)

#undef OKTRA_STREAM_ARRAY_OPERATIONS

}  // namespace Oktra
