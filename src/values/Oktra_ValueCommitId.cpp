/*
 * Plugs commit ids into the shared identifier template through its traits, and instantiates that
 * template for them.
 */
#include "Oktra_ValueCommitId.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueIdentifierImpl.h"

namespace Oktra {

template <>
struct ValueIdentifierTraits<ValueCommitId> {
    static const std::string& component() { return Components::ValueCommitId; }
    static const std::string& keyword() { return Keywords::commitId; }
    // The commit_id type's accessor builds a new (equal) type at each call; one is enough here.
    static std::shared_ptr<const Type> type() {
        // Built on the first call and kept, so every commit_id value reports the same type object
        // afterwards.
        static const std::shared_ptr<const Type> type = TypeCommitId::instance();
        return type;
    }
    static std::string text(const CommitId& id) { return id.encoded(); }
    static constexpr const char* castLocation = "Oktra::ValueCommitId::cast";
    static constexpr const char* equalLocation = "Oktra::ValueCommitId::equal";
    static constexpr const char* compareLocation = "Oktra::ValueCommitId::compare";
};

// Emits the member definitions that the header's extern declaration promises to other units; the
// traits specialization must precede it.
template class ValueIdentifier<ValueCommitId, CommitId, TypeCode::CommitId>;

}  // namespace Oktra
