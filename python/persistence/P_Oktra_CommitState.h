#pragma once
// pyoktra.CommitState: the documents of a commit database as they stand at one commit, read
// through its AttachmentGetting face, with the counters of its document cache. Made by the
// commit database (and later the commit store) or, empty, over bare definitions. Every
// wrapper of one runtime state shares its cache and counters.

#include <memory>
#include <set>

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobId;
class CommitState;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_CommitState : SharedClass<P_Oktra_CommitState, CommitState> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);

    // A state never changes but for its cache, which its own reads fill: the holders that see
    // it const (a mutable state) hand it out as it is.
    using SharedClass::wrap;
    static PyObject* wrap(const std::shared_ptr<const CommitState>& state) noexcept {
        return wrap(std::const_pointer_cast<CommitState>(state));
    }
};

// The blob ids that the programs of every evaluated action of the state carry, enabled or not.
std::set<BlobId> collectStateBlobIds(const CommitState& state);

}  // namespace Oktra::Python
