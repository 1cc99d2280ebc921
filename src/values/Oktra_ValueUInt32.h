#pragma once
// The uint32 value (code 4): an unsigned 32-bit integer. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueUInt32 final : public ValueNumber<ValueUInt32, uint32_t, TypeCode::UInt32> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueUInt32, uint32_t, TypeCode::UInt32>;

}  // namespace Oktra
