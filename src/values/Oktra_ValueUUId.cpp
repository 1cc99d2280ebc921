/*
 * Fits the shared identifier template to UUId and adds the creation of a value from a new id.
 */
#include "Oktra_ValueUUId.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueIdentifierImpl.h"

namespace Oktra {

template <>
struct ValueIdentifierTraits<ValueUUId> {
    static const std::string& component() { return Components::ValueUUId; }
    static const std::string& keyword() { return Keywords::uuid; }
    static std::shared_ptr<const Type> type() { return TypeUUId::instance(); }
    static std::string text(const UUId& id) { return id.representation(); }
    static constexpr const char* castLocation = "Oktra::ValueUUId::cast";
    static constexpr const char* equalLocation = "Oktra::ValueUUId::equal";
    static constexpr const char* compareLocation = "Oktra::ValueUUId::compare";
};

// Matches the extern declaration in the header and comes after the traits it depends on.
template class ValueIdentifier<ValueUUId, UUId, TypeCode::UUId>;

// The inherited make wraps the new id; an error from UUId::create passes through to the caller.
std::shared_ptr<ValueUUId> ValueUUId::create() {
    return make(UUId::create());
}

}  // namespace Oktra
