#pragma once
// The double value (code 11): a 64-bit IEEE 754 number. Everything but the names is ValueNumber's.

#include <cstdint>

#include "Oktra_ValueNumber.h"

namespace Oktra {

class ValueDouble final : public ValueNumber<ValueDouble, double, TypeCode::Double> {
public:
    using ValueNumber::ValueNumber;
};

extern template class ValueNumber<ValueDouble, double, TypeCode::Double>;

}  // namespace Oktra
