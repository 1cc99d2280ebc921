#pragma once
// The "StreamTokenBinary" tokens: one byte in front of every field that names its kind. They are
// written into stored definitions and RPC messages, so the numbers never change. Tokens 0 to 15
// double as the index of a field kind everywhere in the stream code (as in the where-texts).
//
//   0 bool  1 uint8  2 uint16  3 uint32  4 uint64  5 int8  6 int16  7 int32  8 int64
//   9 float  10 double  11 blob id  12 commit id  13 UUId  14 string  15 blob
//   16 array: then the element's token (1 to 10), a tokened uint64 count and the bare elements
//   17 passes the token check but matches no field; 18 and above are invalid

#include <cstdint>
#include <type_traits>

#include "Oktra_StreamFields.h"

namespace Oktra {

namespace StreamTokens {
// The field kinds in the order of their list (Oktra_StreamFields.h), then the two markers.
#define OKTRA_STREAM_TOKEN(Name, ...) Name,
enum StreamToken : uint8_t {
    OKTRA_STREAM_FIXED_FIELDS(OKTRA_STREAM_TOKEN, ~) OKTRA_STREAM_SIZED_FIELDS(OKTRA_STREAM_TOKEN, ~) Array,
    None,
};
#undef OKTRA_STREAM_TOKEN
// The numbers are a stored format: a row added to the field lists must not move them.
static_assert(Bool == 0 && UUId == 13 && Blob == 15 && Array == 16 && None == 17);
}  // namespace StreamTokens

using StreamTokens::StreamToken;

// Field kinds, Bool to Blob.
inline constexpr unsigned streamFieldKindCount = StreamToken::Array;
// The highest token a reader accepts before comparing it with the one it needs.
inline constexpr uint8_t lastStreamToken = StreamToken::None;

// The token of a numeric array element type.
template <class T>
constexpr StreamToken streamTokenOf() {
    if constexpr (std::is_same_v<T, uint8_t>)
        return StreamToken::UInt8;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return StreamToken::UInt16;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return StreamToken::UInt32;
    else if constexpr (std::is_same_v<T, uint64_t>)
        return StreamToken::UInt64;
    else if constexpr (std::is_same_v<T, int8_t>)
        return StreamToken::Int8;
    else if constexpr (std::is_same_v<T, int16_t>)
        return StreamToken::Int16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return StreamToken::Int32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return StreamToken::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return StreamToken::Float;
    else {
        static_assert(std::is_same_v<T, double>, "not a numeric stream element");
        return StreamToken::Double;
    }
}

}  // namespace Oktra
