#pragma once
// The int8 value (code 6): a signed 8-bit integer. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueInt8 final : public ValueNumber<ValueInt8, int8_t, TypeCode::Int8> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueInt8, int8_t, TypeCode::Int8>;

}  // namespace Oktra
