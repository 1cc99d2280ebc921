#pragma once
// The order of numbers in the value layer, written once for the numeric values' compare, the
// numeric arrays of vec and mat, and the native order of set elements and map keys: integers
// by their value; float and double totally, NaN after every number and equal to any NaN, so
// that sorting by it is deterministic.

#include <cmath>
#include <type_traits>

#include "Oktra_Value.h"

namespace Oktra {

template <typename Number>
int compareNumbers(Number a, Number b) {
    if (a < b) return orderLess;
    if (b < a) return orderGreater;
    if constexpr (std::is_floating_point_v<Number>) {
        const bool aNaN = std::isnan(a);
        const bool bNaN = std::isnan(b);
        if (aNaN != bNaN) return aNaN ? orderGreater : orderLess;
    }
    return orderEqual;
}

}  // namespace Oktra
