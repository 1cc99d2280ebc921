#pragma once
// The int64 value (code 9): a signed 64-bit integer. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueInt64 final : public ValueNumber<ValueInt64, int64_t, TypeCode::Int64> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueInt64, int64_t, TypeCode::Int64>;

}  // namespace Oktra
