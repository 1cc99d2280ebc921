#pragma once
// The uint64 value (code 5): an unsigned 64-bit integer. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueUInt64 final : public ValueNumber<ValueUInt64, uint64_t, TypeCode::UInt64> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueUInt64, uint64_t, TypeCode::UInt64>;

}  // namespace Oktra
