#pragma once
// The float value (code 10): a 32-bit IEEE 754 number. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueFloat final : public ValueNumber<ValueFloat, float, TypeCode::Float> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueFloat, float, TypeCode::Float>;

}  // namespace Oktra
