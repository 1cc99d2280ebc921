/*
 * Supplies the uint16 names and type object to the shared number template and instantiates it.
 */
#include "Oktra_ValueUInt16.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueUInt16> {
    static const std::string& component() { return Components::ValueUInt16; }
    static const std::string& keyword() { return Keywords::uint16; }
    static std::shared_ptr<const Type> type() { return TypeUInt16::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueUInt16::cast";
    static constexpr const char* equalLocation = "Oktra::ValueUInt16::equal";
    static constexpr const char* compareLocation = "Oktra::ValueUInt16::compare";
};

// The header declares this instantiation extern, so the members are generated here. The traits
// must be specialized before this point.
template class ValueNumber<ValueUInt16, uint16_t, TypeCode::UInt16>;

}  // namespace Oktra
