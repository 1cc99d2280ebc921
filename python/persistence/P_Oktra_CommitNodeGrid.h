#pragma once
// pyoktra.CommitNodeGrid: the place of one commit in the grid layout of a commit tree. It holds
// its children and only a weak link to its parent: once the builder and every other holder of
// the parent are gone, parent() answers None. Read-only.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitNodeGrid;
}

namespace Oktra::Python {

struct P_Oktra_CommitNodeGrid : SharedClass<P_Oktra_CommitNodeGrid, const CommitNodeGrid> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
