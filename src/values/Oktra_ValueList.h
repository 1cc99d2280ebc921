#pragma once
// The element list of the containers that keep their values in order: a structure's fields, a
// tuple's members, a generic vector's elements. Its blocks come from the value allocator.

#include <memory>
#include <vector>

#include "Oktra_ValueAllocation.h"

namespace Oktra {

class Value;

using ValueList = std::vector<std::shared_ptr<Value>, ValueListAllocator<std::shared_ptr<Value>>>;

}  // namespace Oktra
