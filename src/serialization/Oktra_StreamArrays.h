/*
 * Generates one overload per number type that forwards to the stream member named after that type,
 * so generic code selects the operation by the static type of its argument. Writers and readers
 * are template parameters and need no common base class, just members with the expected names and
 * signatures.
 */
#pragma once
// The array and single-number operations of a stream chosen by number type, for code that is
// generic over the numeric kinds: `writeArrayTo(stream, values, count)` calls `writeUInt16s` for
// uint16_t values, `writeNumberTo(stream, value)` calls `writeUInt16`.

#include <cstdint>

namespace Oktra {

// The reader fills a reference instead of returning the number, because the variable's type is
// what picks the overload and with it the width read.
#define OKTRA_STREAM_NUMBER_OPERATIONS(Type, Name)     \
    template <class Writer>                            \
    void writeNumberTo(Writer& writer, Type value) {   \
        writer.write##Name(value);                     \
    }                                                  \
    template <class Reader>                            \
    void readNumberFrom(Reader& reader, Type& value) { \
        value = reader.read##Name();                   \
    }

// The s is pasted after the name, so UInt16 yields writeUInt16s and readUInt16s. The count is in
// elements, not bytes.
#define OKTRA_STREAM_ARRAY_OPERATIONS(Type, Name)                           \
    OKTRA_STREAM_NUMBER_OPERATIONS(Type, Name)                              \
    template <class Writer>                                                 \
    void writeArrayTo(Writer& writer, const Type* values, uint64_t count) { \
        writer.write##Name##s(values, count);                               \
    }                                                                       \
    template <class Reader>                                                 \
    void readArrayFrom(Reader& reader, Type* values, uint64_t count) {      \
        reader.read##Name##s(values, count);                                \
    }

// A bool gets the single-number pair alone; passing a pointer to bools to writeArrayTo does not
// compile.
OKTRA_STREAM_NUMBER_OPERATIONS(bool, Bool)
OKTRA_STREAM_ARRAY_OPERATIONS(uint8_t, UInt8)
OKTRA_STREAM_ARRAY_OPERATIONS(uint16_t, UInt16)
OKTRA_STREAM_ARRAY_OPERATIONS(uint32_t, UInt32)
OKTRA_STREAM_ARRAY_OPERATIONS(uint64_t, UInt64)
OKTRA_STREAM_ARRAY_OPERATIONS(int8_t, Int8)
OKTRA_STREAM_ARRAY_OPERATIONS(int16_t, Int16)
OKTRA_STREAM_ARRAY_OPERATIONS(int32_t, Int32)
OKTRA_STREAM_ARRAY_OPERATIONS(int64_t, Int64)
OKTRA_STREAM_ARRAY_OPERATIONS(float, Float)
OKTRA_STREAM_ARRAY_OPERATIONS(double, Double)

#undef OKTRA_STREAM_ARRAY_OPERATIONS
#undef OKTRA_STREAM_NUMBER_OPERATIONS

}  // namespace Oktra
