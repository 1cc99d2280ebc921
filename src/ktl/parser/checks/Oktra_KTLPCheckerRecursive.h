#pragma once
// Definitions that reach themselves. A namespace must not depend on itself through other
// namespaces (through concept parents, memberships and the types of structure fields); a
// concept's chain of parents must end; a structure must not contain itself through the types
// of its fields, containers included (key<...> names instances, not values, and adds nothing).
// Every definition from which a path leads back to it is reported, once, naming the partner
// through which the path returns.

#include "Oktra_KTLPChecker.h"

namespace Oktra::KTLP {

class CheckerNameSpaceRecursive : public Checker {
public:
    using Checker::Checker;
    void check(KTLParseReport& report) override;
};

// Remembers the resolved type names of the chain, so that a chain which reuses one short name
// for concepts of different namespaces is not taken for a cycle.
class CheckerConceptRecursive : public Checker {
public:
    using Checker::Checker;
    void check(KTLParseReport& report) override;
};

class CheckerTypeStructureRecursive : public Checker {
public:
    using Checker::Checker;
    void check(KTLParseReport& report) override;
};

}  // namespace Oktra::KTLP
