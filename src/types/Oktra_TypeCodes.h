#pragma once
// The type codes: one byte that says which of the 33 kinds a type is, shared by types and
// values (a value's code is its type's). Codes 30 to 32 name types only; no value has them.
// The codes are written into stored files and runtime ids, so the numbers never change.
//
// The enumerators live in their own namespace so that `Blob`, `String` or `Key` do not collide
// with the runtime's own names; use them as `TypeCode::Structure`. The enumeration is unscoped
// on purpose: a code read from a stream or a type compares and switches without casts.

#include <cstdint>

namespace Oktra {

namespace TypeCodes {
enum TypeCode : uint8_t {
    Void = 0,
    Bool = 1,
    UInt8 = 2,
    UInt16 = 3,
    UInt32 = 4,
    UInt64 = 5,
    Int8 = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    Float = 10,
    Double = 11,
    BlobId = 12,
    CommitId = 13,
    UUId = 14,
    String = 15,
    Blob = 16,
    Vec = 17,
    Mat = 18,
    Tuple = 19,
    Optional = 20,
    Vector = 21,
    Set = 22,
    Map = 23,
    XArray = 24,
    Any = 25,
    Variant = 26,
    Enumeration = 27,
    Structure = 28,
    Key = 29,
    Concept = 30,
    Club = 31,
    AnyConcept = 32,
};
}  // namespace TypeCodes

using TypeCodes::TypeCode;

// Number of kinds; every code from 0 to typeCodeCount - 1 names one.
inline constexpr unsigned typeCodeCount = 33;

// The predicates take any byte: a code outside 0 to 32 is false everywhere.

constexpr bool isTypeCode(uint8_t code) { return code < typeCodeCount; }

// void to blob: the kinds without parameters or definitions, except any and any_concept.
constexpr bool isPrimitiveTypeCode(uint8_t code) { return code <= TypeCode::Blob; }

// bool, the eight integers, float and double.
constexpr bool isBoolOrNumericTypeCode(uint8_t code) {
    return code >= TypeCode::Bool && code <= TypeCode::Double;
}

// The eight integers, signed and unsigned.
constexpr bool isIntegerTypeCode(uint8_t code) { return code >= TypeCode::UInt8 && code <= TypeCode::Int64; }

// The eight integers, float and double; bool is not numeric.
constexpr bool isNumericTypeCode(uint8_t code) { return code >= TypeCode::UInt8 && code <= TypeCode::Double; }

// float and double.
constexpr bool isRealTypeCode(uint8_t code) { return code == TypeCode::Float || code == TypeCode::Double; }

// Kinds whose values carry their own type (any, variant, club, any_concept): a composite value
// describes such an element by its description, which names the type it holds.
constexpr bool isPolymorphicTypeCode(uint8_t code) {
    return code == TypeCode::Any || code == TypeCode::Variant || code == TypeCode::Club ||
           code == TypeCode::AnyConcept;
}

// concept, club and any_concept: types only, reached from values through a key type.
constexpr bool isConceptTypeCode(uint8_t code) {
    return code == TypeCode::Concept || code == TypeCode::Club || code == TypeCode::AnyConcept;
}

}  // namespace Oktra
