/*
 * Gathers nesting facts from held types into their holder, and compares types by type code and
 * runtime id alone, without walking their content.
 */
#include "Oktra_Type.h"

#include <algorithm>

#include "Oktra_TypeErrors.h"

namespace Oktra {

void Type::Nesting::add(const Type& held) {
    depth = std::max(depth, held.depth() + 1);
    // The sum stops at UINT64_MAX instead of wrapping round to a small count.
    nodes = held.nodeCount() > UINT64_MAX - nodes ? UINT64_MAX : nodes + held.nodeCount();
    holdsAny = holdsAny || held.canHoldAny();
}

Type::Nesting Type::Nesting::over(const std::vector<std::shared_ptr<const Type>>& held) {
    Nesting nesting;
    for (const auto& type : held) nesting.add(*type);
    return nesting;
}

void Type::Nesting::check(const std::string& component, const std::string& location) const {
    if (depth > maximumDepth) throw TypeErrors::nestingTooDeep(component, location, maximumDepth);
}

bool Type::equal(const Type& a, const Type& b) {
    if (&a == &b) return true;
    return a.typeCode_ == b.typeCode_ && a.runtimeId_ == b.runtimeId_;
}

// Answers 0 for less, 1 for equal and 2 for greater; the ids' own comparison must keep that scale.
int Type::compare(const Type& a, const Type& b) {
    if (&a == &b) return 1;
    if (a.typeCode_ != b.typeCode_) return a.typeCode_ < b.typeCode_ ? 0 : 2;
    return a.runtimeId_.compare(b.runtimeId_);
}

}  // namespace Oktra
