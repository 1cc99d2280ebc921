/*
 * Supplies the names, type and text function through which the shared identifier template serves
 * blob ids, and instantiates that template.
 */
#include "Oktra_ValueBlobId.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueIdentifierImpl.h"

namespace Oktra {

template <>
struct ValueIdentifierTraits<ValueBlobId> {
    static const std::string& component() { return Components::ValueBlobId; }
    static const std::string& keyword() { return Keywords::blobId; }
    static std::shared_ptr<const Type> type() { return TypeBlobId::instance(); }
    static std::string text(const BlobId& id) { return id.representation(); }
    static constexpr const char* castLocation = "Oktra::ValueBlobId::cast";
    static constexpr const char* equalLocation = "Oktra::ValueBlobId::equal";
    static constexpr const char* compareLocation = "Oktra::ValueBlobId::compare";
};

// The header declares this instantiation extern, so units including it link to the definitions
// made here. The traits have to be specialized above it.
template class ValueIdentifier<ValueBlobId, BlobId, TypeCode::BlobId>;

}  // namespace Oktra
