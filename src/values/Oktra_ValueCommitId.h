#pragma once
// The commit_id value (code 13): a CommitId, the name of a commit. Its text is the id's 40
// lower-case hex digits; its order that of the 20 bytes, unsigned, first byte first.
// Everything but the names is ValueIdentifier's.

#include <memory>

#include "Oktra_CommitId.h"
#include "Oktra_ValueIdentifier.h"

namespace Oktra {

class ValueCommitId final : public ValueIdentifier<ValueCommitId, CommitId, TypeCode::CommitId> {
public:
    using ValueIdentifier::ValueIdentifier;
};

extern template class ValueIdentifier<ValueCommitId, CommitId, TypeCode::CommitId>;

}  // namespace Oktra
