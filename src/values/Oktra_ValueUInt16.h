#pragma once
// The uint16 value (code 3): an unsigned 16-bit integer. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueUInt16 final : public ValueNumber<ValueUInt16, uint16_t, TypeCode::UInt16> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueUInt16, uint16_t, TypeCode::UInt16>;

}  // namespace Oktra
