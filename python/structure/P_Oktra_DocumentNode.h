#pragma once
// pyoktra.DocumentNode: one node of the tree that shows a document of a store (its portion at a
// path, its texts and flags, its parent and children), built from a key and a store's
// AttachmentGetting face. Nodes are snapshots; a child refers to its parent weakly, so a child
// held after its root was dropped has no parent.

#include "P_Oktra_Object.h"

namespace Oktra {
class DocumentNode;
}

namespace Oktra::Python {

struct P_Oktra_DocumentNode : SharedClass<P_Oktra_DocumentNode, DocumentNode> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
