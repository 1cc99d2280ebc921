#pragma once
// pyoktra.CommitNode: one commit of the tree that CommitNode.build links from a commit database
// by parent ids, under a synthetic root; the tree no longer depends on the database. Read-only.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitNode;
}

namespace Oktra::Python {

struct P_Oktra_CommitNode : SharedClass<P_Oktra_CommitNode, CommitNode> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
