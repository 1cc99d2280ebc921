#pragma once
// The int16 value (code 7): a signed 16-bit integer. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueInt16 final : public ValueNumber<ValueInt16, int16_t, TypeCode::Int16> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueInt16, int16_t, TypeCode::Int16>;

}  // namespace Oktra
