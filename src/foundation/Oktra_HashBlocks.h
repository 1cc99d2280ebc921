#pragma once
// The members of MerkleDamgardCore. Included by the algorithms' source files only, which
// define their traits' libcrypto calls and instantiate the core.

#include <cstring>

#include "Oktra_MerkleDamgardCore.h"

namespace Oktra {

template <class Traits>
void MerkleDamgardCore<Traits>::reset() {
    Traits::init(context_);
}

template <class Traits>
void MerkleDamgardCore<Traits>::update(const void* data, uint64_t size) {
    if (size > 0) Traits::update(context_, data, size);
}

template <class Traits>
void MerkleDamgardCore<Traits>::digest(uint8_t* out) const {
    // libcrypto's contexts are plain structures: closing a copy leaves the message open.
    alignas(16) unsigned char closing[Traits::contextBytes];
    std::memcpy(closing, context_, sizeof closing);
    Traits::final(closing, out);
}

}  // namespace Oktra
