#pragma once
// A vector whose versions share their nodes, without sums: PersistentSummedVector with a
// summary that holds nothing.

#include "Oktra_PersistentSummedVector.h"

namespace Oktra {

struct NoItemSummary {
    template <typename T>
    static NoItemSummary leaf(const T&) {
        return {};
    }
    NoItemSummary operator+(const NoItemSummary&) const { return {}; }
};

template <typename T>
using PersistentVector = PersistentSummedVector<T, NoItemSummary>;

}  // namespace Oktra
