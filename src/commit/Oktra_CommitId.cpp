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

std::optional<CommitId> CommitId::tryParse(std::string_view text) noexcept {
    const std::optional<Bytes> digest = tryParseBytes(text);
    return digest ? std::optional<CommitId>(CommitId(*digest)) : std::nullopt;
}

}  // namespace Oktra
