#pragma once
// Tests over a type's members.

#include <memory>

namespace Oktra {

class Type;

// True when a set or a map is reached through xarray elements, tuple members, variant
// alternatives and structure fields; optional and vector elements are not looked into.
bool containsSetOrMap(const std::shared_ptr<const Type>& type);

}  // namespace Oktra
