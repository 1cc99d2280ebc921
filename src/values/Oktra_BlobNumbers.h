#pragma once
// The ten number kinds a blob component can be read as, by element type code: the C++ number
// and the value class of each. Shared by the blob views, encoders and arrays; not for callers.

#include <cstdint>
#include <type_traits>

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

namespace Oktra::BlobNumbers {

// Calls visit(ValueClass*) with a null pointer of the value class of `code`, so the visitor
// names ValueClass::NumberType; returns false for a code that is no number and visits nothing.
template <class Visitor>
bool visit(TypeCode code, Visitor&& visitor) {
    switch (code) {
        case TypeCode::UInt8:
            visitor(static_cast<ValueUInt8*>(nullptr));
            return true;
        case TypeCode::UInt16:
            visitor(static_cast<ValueUInt16*>(nullptr));
            return true;
        case TypeCode::UInt32:
            visitor(static_cast<ValueUInt32*>(nullptr));
            return true;
        case TypeCode::UInt64:
            visitor(static_cast<ValueUInt64*>(nullptr));
            return true;
        case TypeCode::Int8:
            visitor(static_cast<ValueInt8*>(nullptr));
            return true;
        case TypeCode::Int16:
            visitor(static_cast<ValueInt16*>(nullptr));
            return true;
        case TypeCode::Int32:
            visitor(static_cast<ValueInt32*>(nullptr));
            return true;
        case TypeCode::Int64:
            visitor(static_cast<ValueInt64*>(nullptr));
            return true;
        case TypeCode::Float:
            visitor(static_cast<ValueFloat*>(nullptr));
            return true;
        case TypeCode::Double:
            visitor(static_cast<ValueDouble*>(nullptr));
            return true;
        default:
            return false;
    }
}

template <class ValueClass>
using NumberOf = typename std::remove_pointer_t<ValueClass>::NumberType;

}  // namespace Oktra::BlobNumbers
