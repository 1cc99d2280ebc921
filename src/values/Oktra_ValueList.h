#pragma once
// The element list of the containers that keep their values in order: a structure's fields, a
// tuple's members, a generic vector's elements. Lists stay heap blocks of their own: cut from a
// bulk read's chunks beside the values they point to, they made the walks over a read tree
// slower than the allocations they saved.

#include <memory>
#include <vector>

namespace Oktra {

class Value;

using ValueList = std::vector<std::shared_ptr<Value>>;

}  // namespace Oktra
