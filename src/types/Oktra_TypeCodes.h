#pragma once
// The type codes: one byte that says which of the 33 kinds a type is, shared by types and
// values (a value's code is its type's). Codes 30 to 32 name types only; no value has them.
// The codes are written into stored files and runtime ids, so the numbers never change.
//
// The enumerators live in their own namespace so that `Blob`, `String` or `Key` do not collide
// with the runtime's own names; use them as `TypeCode::Structure`. The enumeration is unscoped
// on purpose: a code read from a stream or a type compares and switches without casts.

#include <cstdint>
#include <type_traits>

// The kinds in code order, listed once: X(Name, keyword), `keyword` the name of the constant
// in Oktra::Keywords that spells the kind. Tables by code (names, Python classes, codecs) are
// expanded from this list or indexed by the code, never written as another switch.
#define OKTRA_TYPE_CODES(X) \
    X(Void, void_)          \
    X(Bool, bool_)          \
    X(UInt8, uint8)         \
    X(UInt16, uint16)       \
    X(UInt32, uint32)       \
    X(UInt64, uint64)       \
    X(Int8, int8)           \
    X(Int16, int16)         \
    X(Int32, int32)         \
    X(Int64, int64)         \
    X(Float, float_)        \
    X(Double, double_)      \
    X(BlobId, blobId)       \
    X(CommitId, commitId)   \
    X(UUId, uuid)           \
    X(String, string)       \
    X(Blob, blob)           \
    X(Vec, vec)             \
    X(Mat, mat)             \
    X(Tuple, tuple)         \
    X(Optional, optional)   \
    X(Vector, vector)       \
    X(Set, set)             \
    X(Map, map)             \
    X(XArray, xarray)       \
    X(Any, any)             \
    X(Variant, variant)     \
    X(Enumeration, enum_)   \
    X(Structure, struct_)   \
    X(Key, key)             \
    X(Concept, concept_)    \
    X(Club, club)           \
    X(AnyConcept, anyConcept)

namespace Oktra {

namespace TypeCodes {
enum TypeCode : uint8_t {
#define OKTRA_TYPE_CODE_ENUMERATOR(Name, keyword) Name,
    OKTRA_TYPE_CODES(OKTRA_TYPE_CODE_ENUMERATOR)
#undef OKTRA_TYPE_CODE_ENUMERATOR
};
// The numbers are a stored format: a row added to the list must not move them.
static_assert(Void == 0 && Blob == 16 && Variant == 26 && Key == 29 && AnyConcept == 32);
}  // namespace TypeCodes

using TypeCodes::TypeCode;

// Number of kinds; every code from 0 to typeCodeCount - 1 names one.
#define OKTRA_TYPE_CODE_ONE(Name, keyword) +1
inline constexpr unsigned typeCodeCount = 0 OKTRA_TYPE_CODES(OKTRA_TYPE_CODE_ONE);
#undef OKTRA_TYPE_CODE_ONE

// The predicates take any byte: a code outside 0 to 32 is false everywhere.

constexpr bool isTypeCode(uint8_t code) {
    return code < typeCodeCount;
}

// void to blob: the kinds without parameters or definitions, except any and any_concept.
constexpr bool isPrimitiveTypeCode(uint8_t code) {
    return code <= TypeCode::Blob;
}

// The primitive kinds but the blob, whose bytes arrays and packs write in place: a value of
// these kinds never changes once made, so every holder may share it.
constexpr bool isUnchangingTypeCode(uint8_t code) {
    return code < TypeCode::Blob;
}

// bool, the eight integers, float and double.
constexpr bool isBoolOrNumericTypeCode(uint8_t code) {
    return code >= TypeCode::Bool && code <= TypeCode::Double;
}

// The eight integers, signed and unsigned.
constexpr bool isIntegerTypeCode(uint8_t code) {
    return code >= TypeCode::UInt8 && code <= TypeCode::Int64;
}

// The eight integers, float and double; bool is not numeric.
constexpr bool isNumericTypeCode(uint8_t code) {
    return code >= TypeCode::UInt8 && code <= TypeCode::Double;
}

// float and double.
constexpr bool isRealTypeCode(uint8_t code) {
    return code == TypeCode::Float || code == TypeCode::Double;
}

// The code of the kind whose values hold a `Number`: one of the eight integer types, float or
// double.
template <typename Number>
constexpr TypeCode numberTypeCode() {
    if constexpr (std::is_same_v<Number, uint8_t>)
        return TypeCode::UInt8;
    else if constexpr (std::is_same_v<Number, uint16_t>)
        return TypeCode::UInt16;
    else if constexpr (std::is_same_v<Number, uint32_t>)
        return TypeCode::UInt32;
    else if constexpr (std::is_same_v<Number, uint64_t>)
        return TypeCode::UInt64;
    else if constexpr (std::is_same_v<Number, int8_t>)
        return TypeCode::Int8;
    else if constexpr (std::is_same_v<Number, int16_t>)
        return TypeCode::Int16;
    else if constexpr (std::is_same_v<Number, int32_t>)
        return TypeCode::Int32;
    else if constexpr (std::is_same_v<Number, int64_t>)
        return TypeCode::Int64;
    else if constexpr (std::is_same_v<Number, float>)
        return TypeCode::Float;
    else {
        static_assert(std::is_same_v<Number, double>, "not one of the ten number types");
        return TypeCode::Double;
    }
}

// Kinds whose values carry their own type (any, variant, club, any_concept): a composite value
// describes such an element by its description, which names the type it holds.
constexpr bool isPolymorphicTypeCode(uint8_t code) {
    return code == TypeCode::Any || code == TypeCode::Variant || code == TypeCode::Club || code == TypeCode::AnyConcept;
}

// concept, club and any_concept: types only, reached from values through a key type.
constexpr bool isConceptTypeCode(uint8_t code) {
    return code == TypeCode::Concept || code == TypeCode::Club || code == TypeCode::AnyConcept;
}

}  // namespace Oktra
