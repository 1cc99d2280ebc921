#pragma once
// Definitions that reach themselves. A namespace must not depend on itself through other
// namespaces (through concept parents, memberships and the types of structure fields); a
// concept's chain of parents must end; a structure must not contain itself through the types
// of its fields, containers included (key<...> names instances, not values, and adds nothing).
// Every definition from which a path leads back to it is reported, once, naming the partner
// through which the path returns.
//
// The registry also refuses a type nested deeper than Type::maximumDepth levels (a structure
// over its field types, a container over its elements), since every walk of a type recurses
// once per level: CheckerTypeNesting reports the place where a model crosses it.

#include "Oktra_KTLPChecker.h"

namespace Oktra::KTLP {

OKTRA_KTLP_CHECKER(CheckerNameSpaceRecursive)

// Remembers the resolved type names of the chain, so that a chain which reuses one short name
// for concepts of different namespaces is not taken for a cycle.
OKTRA_KTLP_CHECKER(CheckerConceptRecursive)

OKTRA_KTLP_CHECKER(CheckerTypeStructureRecursive)

// Runs after the seventeen checkers. Depths are counted as the registry counts them, over the
// types it builds from the model: structures and their field types, and for each attachment
// optional<D>. A concept's parents are no level. Only the innermost construct past the limit is
// reported (what builds on it fails through it); definitions on a cycle have no depth and are
// left to the recursion checkers.
OKTRA_KTLP_CHECKER(CheckerTypeNesting)

}  // namespace Oktra::KTLP
