#pragma once
// The numeric kinds (UInt8 to Double) as one list, for code that handles their values in bulk:
// withNumberKind(code, f) calls f(std::type_identity<ValueDouble>{}) for TypeCode::Double and
// returns false, calling nothing, for any other kind. Bool is not among them: streams have no
// array of bools.
//
// In the "StreamBinary" and "StreamRaw" codecs a number's field is its little-endian bytes and an
// array of numbers is those fields back to back, so on our little-endian hosts a run of encoded
// numbers is the array of the numbers in memory.

#include <bit>
#include <string>
#include <type_traits>

#include "Oktra_Constants.h"
#include "Oktra_TypeCodes.h"
#include "Oktra_ValueDouble.h"
#include "Oktra_ValueFloat.h"
#include "Oktra_ValueInt16.h"
#include "Oktra_ValueInt32.h"
#include "Oktra_ValueInt64.h"
#include "Oktra_ValueInt8.h"
#include "Oktra_ValueUInt16.h"
#include "Oktra_ValueUInt32.h"
#include "Oktra_ValueUInt64.h"
#include "Oktra_ValueUInt8.h"

namespace Oktra {

#define OKTRA_VALUE_NUMBER_KINDS(X) \
    X(UInt8) X(UInt16) X(UInt32) X(UInt64) X(Int8) X(Int16) X(Int32) X(Int64) X(Float) X(Double)

template <class F>
bool withNumberKind(TypeCode code, F&& f) {
    switch (code) {
#define OKTRA_NUMBER_KIND_CASE(Kind)          \
    case TypeCode::Kind:                      \
        f(std::type_identity<Value##Kind>{}); \
        return true;
        OKTRA_VALUE_NUMBER_KINDS(OKTRA_NUMBER_KIND_CASE)
#undef OKTRA_NUMBER_KIND_CASE
        default:
            return false;
    }
}

// The numeric kind whose number type is Number (ValueDouble for double, ...).
template <class Number>
struct NumberKindOf;
#define OKTRA_NUMBER_KIND_OF(Kind)                 \
    template <>                                    \
    struct NumberKindOf<Value##Kind::NumberType> { \
        using type = Value##Kind;                  \
    };
OKTRA_VALUE_NUMBER_KINDS(OKTRA_NUMBER_KIND_OF)
#undef OKTRA_NUMBER_KIND_OF

// Whether the codec's numbers are their memory bytes (see above).
inline bool numbersAreNative(const std::string& codecName) {
    static_assert(std::endian::native == std::endian::little);
    return codecName == CodecNames::StreamBinary || codecName == CodecNames::StreamRaw;
}

}  // namespace Oktra
