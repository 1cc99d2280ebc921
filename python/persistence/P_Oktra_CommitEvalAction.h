#pragma once
// pyoktra.CommitEvalAction: one mutations commit as the evaluation of a state sees it (its
// enabled decision, its header, its program), shared with the state that holds it.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitEvalAction;
}

namespace Oktra::Python {

struct P_Oktra_CommitEvalAction : SharedClass<P_Oktra_CommitEvalAction, const CommitEvalAction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
