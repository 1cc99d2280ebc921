#pragma once
// pyoktra.CommitHeader: the six fields and the id of one commit, shared with the record that
// carries it (a CommitData, a Commit, a driver's answer) and never changed.

#include "P_Oktra_Object.h"

namespace Oktra {
class CommitHeader;
}

namespace Oktra::Python {

struct P_Oktra_CommitHeader : SharedClass<P_Oktra_CommitHeader, const CommitHeader> {
    static const ClassSpec spec;
};

// The header() method of the records that carry a header (Commit, CommitData): one body, the
// header being a field of each.
template <class Record>
PyObject* commitHeaderOf(PyObject* self) {
    return P_Oktra_CommitHeader::wrap(Record::get(self).header());
}

}  // namespace Oktra::Python
