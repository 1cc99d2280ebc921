#pragma once
// pyoktra.CommitData: a commit as stored and transferred (its header and the encoded opcodes),
// shared and never changed. CommitData.sort orders a list of them parents first.

#include <memory>
#include <vector>

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitData;
}

namespace Oktra::Python {

struct P_Oktra_CommitData : SharedClass<P_Oktra_CommitData, const CommitData> {
    static const ClassSpec spec;
};

// A new list of one new pyoktra.CommitData per element, in order.
PyObject* wrapCommitDatas(const std::vector<std::shared_ptr<const CommitData>>& commitDatas);

}  // namespace Oktra::Python
