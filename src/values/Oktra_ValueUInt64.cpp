/*
 * Gives the shared number template what is particular to uint64, then instantiates it.
 */
#include "Oktra_ValueUInt64.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueUInt64> {
    static const std::string& component() { return Components::ValueUInt64; }
    static const std::string& keyword() { return Keywords::uint64; }
    static std::shared_ptr<const Type> type() { return TypeUInt64::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueUInt64::cast";
    static constexpr const char* equalLocation = "Oktra::ValueUInt64::equal";
    static constexpr const char* compareLocation = "Oktra::ValueUInt64::compare";
};

// Must follow the traits, which have to be specialized before their first use. The header's extern
// declaration keeps other units from instantiating it themselves.
template class ValueNumber<ValueUInt64, uint64_t, TypeCode::UInt64>;

}  // namespace Oktra
