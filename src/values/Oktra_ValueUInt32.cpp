/*
 * Binds the shared number template to uint32: its names, its type object and its one
 * instantiation.
 */
#include "Oktra_ValueUInt32.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueNumberImpl.h"

namespace Oktra {

template <>
struct ValueNumberTraits<ValueUInt32> {
    static const std::string& component() { return Components::ValueUInt32; }
    static const std::string& keyword() { return Keywords::uint32; }
    static std::shared_ptr<const Type> type() { return TypeUInt32::instance(); }
    static constexpr const char* castLocation = "Oktra::ValueUInt32::cast";
    static constexpr const char* equalLocation = "Oktra::ValueUInt32::equal";
    static constexpr const char* compareLocation = "Oktra::ValueUInt32::compare";
};

// Answers the extern declaration in the header; without it, users of the class would have no
// member definitions to link to.
template class ValueNumber<ValueUInt32, uint32_t, TypeCode::UInt32>;

}  // namespace Oktra
