#pragma once
// pyoktra.CommitNodeGridBuilder: the grid layout of a commit tree (its root grid node, every
// grid node by commit id, the largest row and column), built once and never changed.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitNodeGridBuilder;
}

namespace Oktra::Python {

struct P_Oktra_CommitNodeGridBuilder : SharedClass<P_Oktra_CommitNodeGridBuilder, const CommitNodeGridBuilder> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
