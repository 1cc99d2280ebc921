#pragma once
// The uint8 value (code 2): an unsigned 8-bit integer. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueUInt8 final : public ValueNumber<ValueUInt8, uint8_t, TypeCode::UInt8> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueUInt8, uint8_t, TypeCode::UInt8>;

}  // namespace Oktra
