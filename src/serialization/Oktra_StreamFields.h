#pragma once
// The field kinds of the streams, listed once. Every reader, writer, sizer and the hasher
// declares its members from these lists, so a new kind (or a new form: JSON, Bson, RPC) is a
// row here and its own bodies, not another copy of the list.
//
// OKTRA_STREAM_FIXED_FIELDS   X(Name, Value, Parameter, Width, ...): fields of fixed width,
//                             Width the bytes of the binary form
// OKTRA_STREAM_SIZED_FIELDS   X(Name, Value, Parameter, ...): fields with their length first
// OKTRA_STREAM_ARRAY_FIELDS   X(Name, Element, Width, ...): numbers back to back, no count
//
// The trailing arguments are handed to X unchanged (the ending of a declaration below).

#include <cstdint>
#include <string>

#include "Oktra_Blob.h"

#define OKTRA_STREAM_FIXED_FIELDS(X, ...)                   \
    X(Bool, bool, bool, 1, __VA_ARGS__)                     \
    X(UInt8, uint8_t, uint8_t, 1, __VA_ARGS__)              \
    X(UInt16, uint16_t, uint16_t, 2, __VA_ARGS__)           \
    X(UInt32, uint32_t, uint32_t, 4, __VA_ARGS__)           \
    X(UInt64, uint64_t, uint64_t, 8, __VA_ARGS__)           \
    X(Int8, int8_t, int8_t, 1, __VA_ARGS__)                 \
    X(Int16, int16_t, int16_t, 2, __VA_ARGS__)              \
    X(Int32, int32_t, int32_t, 4, __VA_ARGS__)              \
    X(Int64, int64_t, int64_t, 8, __VA_ARGS__)              \
    X(Float, float, float, 4, __VA_ARGS__)                  \
    X(Double, double, double, 8, __VA_ARGS__)               \
    X(BlobId, BlobId, const BlobId&, 20, __VA_ARGS__)       \
    X(CommitId, CommitId, const CommitId&, 20, __VA_ARGS__) \
    X(UUId, UUId, const UUId&, 16, __VA_ARGS__)

#define OKTRA_STREAM_SIZED_FIELDS(X, ...)                   \
    X(String, std::string, const std::string&, __VA_ARGS__) \
    X(Blob, Blob, const Blob&, __VA_ARGS__)

#define OKTRA_STREAM_ARRAY_FIELDS(X, ...) \
    X(UInt8s, uint8_t, 1, __VA_ARGS__)    \
    X(UInt16s, uint16_t, 2, __VA_ARGS__)  \
    X(UInt32s, uint32_t, 4, __VA_ARGS__)  \
    X(UInt64s, uint64_t, 8, __VA_ARGS__)  \
    X(Int8s, int8_t, 1, __VA_ARGS__)      \
    X(Int16s, int16_t, 2, __VA_ARGS__)    \
    X(Int32s, int32_t, 4, __VA_ARGS__)    \
    X(Int64s, int64_t, 8, __VA_ARGS__)    \
    X(Floats, float, 4, __VA_ARGS__)      \
    X(Doubles, double, 8, __VA_ARGS__)

// The member declarations of a StreamWriting, StreamReading or StreamSizing, each ended by the
// argument: `= 0` in the interfaces, `override` or `final` in the implementations.
#define OKTRA_STREAM_WRITE_FIXED_(Name, Value, Parameter, Width, ...) \
    virtual void write##Name(Parameter value) __VA_ARGS__;
#define OKTRA_STREAM_WRITE_SIZED_(Name, Value, Parameter, ...) virtual void write##Name(Parameter value) __VA_ARGS__;
#define OKTRA_STREAM_WRITE_ARRAY_(Name, Element, Width, ...) \
    virtual void write##Name(const Element* values, uint64_t count) __VA_ARGS__;
#define OKTRA_STREAM_READ_FIXED_(Name, Value, Parameter, Width, ...) virtual Value read##Name() __VA_ARGS__;
#define OKTRA_STREAM_READ_SIZED_(Name, Value, Parameter, ...) virtual Value read##Name() __VA_ARGS__;
#define OKTRA_STREAM_READ_ARRAY_(Name, Element, Width, ...) \
    virtual void read##Name(Element* values, uint64_t count) __VA_ARGS__;
#define OKTRA_STREAM_SIZE_FIXED_(Name, Value, Parameter, Width, ...) virtual uint64_t sizeOf##Name() const __VA_ARGS__;
#define OKTRA_STREAM_SIZE_ARRAY_(Name, Element, Width, ...) \
    virtual uint64_t sizeOf##Name(uint64_t count) const __VA_ARGS__;

#define OKTRA_STREAM_WRITER_MEMBERS(...)                              \
    OKTRA_STREAM_FIXED_FIELDS(OKTRA_STREAM_WRITE_FIXED_, __VA_ARGS__) \
    OKTRA_STREAM_SIZED_FIELDS(OKTRA_STREAM_WRITE_SIZED_, __VA_ARGS__) \
    OKTRA_STREAM_ARRAY_FIELDS(OKTRA_STREAM_WRITE_ARRAY_, __VA_ARGS__)

#define OKTRA_STREAM_READER_MEMBERS(...)                             \
    OKTRA_STREAM_FIXED_FIELDS(OKTRA_STREAM_READ_FIXED_, __VA_ARGS__) \
    OKTRA_STREAM_SIZED_FIELDS(OKTRA_STREAM_READ_SIZED_, __VA_ARGS__) \
    OKTRA_STREAM_ARRAY_FIELDS(OKTRA_STREAM_READ_ARRAY_, __VA_ARGS__)

// Strings and blobs are sized from their length by the caller: no member for them.
#define OKTRA_STREAM_SIZER_MEMBERS(...)                              \
    OKTRA_STREAM_FIXED_FIELDS(OKTRA_STREAM_SIZE_FIXED_, __VA_ARGS__) \
    OKTRA_STREAM_ARRAY_FIELDS(OKTRA_STREAM_SIZE_ARRAY_, __VA_ARGS__)
