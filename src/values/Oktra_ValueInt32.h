#pragma once
// The int32 value (code 8): a signed 32-bit integer. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueInt32 final : public ValueNumber<ValueInt32, int32_t, TypeCode::Int32> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueInt32, int32_t, TypeCode::Int32>;

}  // namespace Oktra
