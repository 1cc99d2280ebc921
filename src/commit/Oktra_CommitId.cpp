/*
 * Parses commit ids and holds one invalid id, built on first call and shared by reference.
 */
#include "Oktra_CommitId.h"

#include "Oktra_CommitIdErrors.h"
#include "Oktra_Constants.h"

namespace Oktra {

const CommitId& CommitId::invalid() {
    static const CommitId id;
    return id;
}

CommitId CommitId::parse(std::string_view text) {
    return CommitId(parseBytes(text, Components::CommitId, Domains::CommitIdErrors));
}

}  // namespace Oktra
